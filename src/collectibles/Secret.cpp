/*
 * Shows one picture piece in a level slot. Start uses the slot number to look up a piece number in
 * the run's shuffled secretIdList, then uses that piece number to pick a template, and places a
 * copy under the slot. If either lookup fails, it logs the reason and leaves the slot as it was.
 */
#include "collectibles/Secret.h"

#include "collectibles/FindAnnouncement.h"
#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

void Secret::Start() {
  const auto& order = GlobalObject::Instance()->secretIdList;
  if (currentSecretId < 0 || currentSecretId >= static_cast<int>(order.size())) {
    log("Secret ", gameObject().path(), ": slot ", currentSecretId, " is not one of the ",
        order.size(), " picture slots; nothing shown");
    return;
  }
  // With an order of 2, 0, 3, 1, slot 0 shows template 2 and slot 3 shows template 1.
  const int piece = order[static_cast<size_t>(currentSecretId)];
  if (piece < 0 || piece >= static_cast<int>(prefabSecretList.size()) ||
      !prefabSecretList[static_cast<size_t>(piece)]) {
    log("Secret ", gameObject().path(), ": no template for picture piece ", piece,
        "; nothing shown");
    return;
  }
  GameObject* shown =
      Instantiate(*prefabSecretList[static_cast<size_t>(piece)], &gameObject()).get();
  if (shown == nullptr) return;
  shown->transform().setLocalPosition(glm::vec3(0.0f));
  shown->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  shown->transform().setLocalScale(glm::vec3(1.0f));
  auto* slotSprite = GetComponent<SpriteRenderer>();
  auto* pieceSprite = shown->GetComponentInChildren<SpriteRenderer>(true);
  // The piece takes over the slot's drawing order and tint, so both are set on the slot and not in
  // the template.
  if (slotSprite != nullptr && pieceSprite != nullptr) {
    pieceSprite->sortingOrder = slotSprite->sortingOrder;
    pieceSprite->color = slotSprite->color;
  }
  FindAnnouncement::picturePiece();
}

}  // namespace tess
