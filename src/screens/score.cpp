/*
 * Writes the score line through one helper, so the 0 set by Start and later values share one form;
 * a missing label or Text is passed over.
 */
#include "screens/score.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/ScreenUi.h"

namespace tess {

namespace {

void caption(const Handle<GameObject>& label, int n) {
  if (GameObject* o = label.get())
    if (auto* t = o->GetComponent<Text>())
      t->text = ScreenUi::text("Score") + " : " + std::to_string(n);
}

}  // namespace

void score::Start() {
  caption(_text, 0);
}

void score::UpdateScore(int n) {
  caption(_text, n);
}

}  // namespace tess
