/*
 * Each new touch outside the interface and outside a running shake is counted, then offered to the
 * collectibles, and becomes a wrong tap only if none takes it.
 */
#include "levels/Interludes.h"

#include "framework/LevelTap.h"
#include "platform/engine/GameObject.h"
#include "play/LevelHelpers.h"

namespace tess {

void Interlude::Update() {
  const auto touch = LevelTap::newTouch();
  if (!touch || LevelTap::overUi() || LevelTap::shaking()) return;
  LevelTap::count(_canvas.get());
  if (level::offerToCollectibles(
          &gameObject(), *touch,
          {TouchTakerKind::Monolog, TouchTakerKind::HPBonus, TouchTakerKind::SecretItem})) {
    return;
  }
  LevelTap::wrong(&gameObject());
}

}  // namespace tess
