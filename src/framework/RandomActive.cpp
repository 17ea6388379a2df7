#include "framework/RandomActive.h"

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace tess {

void RandomActive::Start() {
  // A copy: a child's answer may add or remove children.
  const std::vector<std::shared_ptr<GameObject>> children = gameObject().children();
  if (children.empty()) return;
  const int chosen = Random::Range(0, static_cast<int>(children.size()));
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->isDestroyed()) continue;
    children[i]->SetActive(true);
    children[i]->SendMessage("OnSelected", static_cast<int>(i) == chosen);
  }
}

}  // namespace tess
