/*
 * Looks up a drawing's variant in drawState and hands it to the animator; with six entries stored,
 * slot 6 gives -1 instead of reading past the end.
 */
#include "play/DrawingHint.h"

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

namespace tess {

void DrawingHintBase::showDrawing(int slot) {
  const std::vector<int>& drawn = GlobalObject::Instance()->drawState;
  const int variant =
      slot < static_cast<int>(drawn.size()) ? drawn[static_cast<std::size_t>(slot)] : -1;
  if (auto* animator = gameObject().GetComponent<Animator>())
    animator->SetInteger("DrawId", variant);
}

}  // namespace tess
