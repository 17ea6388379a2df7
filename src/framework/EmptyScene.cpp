#include "framework/EmptyScene.h"

#include "framework/LevelTap.h"
#include "platform/engine/GameObject.h"

namespace tess {

void EmptyScene::Update() {
  if (!LevelTap::newTouch()) return;
  // A tap during a shake is neither counted nor answered.
  if (LevelTap::shaking()) return;
  LevelTap::count(_canvas.get());
  LevelTap::wrong(&gameObject());
}

}  // namespace tess
