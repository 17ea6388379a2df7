/*
 * Picks a picture by language when the object awakes. Awake compares GlobalObject's debugLanguage
 * and raises an event, and the listener bound to it calls LocalizeSprite with a resource path.
 */
#include "core/LocalizeController.h"

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

void LocalizeController::Awake() {
  if (GlobalObject::Instance()->debugLanguage != SystemLanguage::ChineseSimplified) return;
  // An empty list is allowed; front() on it would be undefined.
  if (!localizeList.empty()) localizeList.front().Invoke();
}

void LocalizeController::LocalizeSprite(const std::string& sprite) {
  auto* renderer = gameObject().GetComponent<SpriteRenderer>();
  if (renderer == nullptr) {
    log("LocalizeController on \"", gameObject().path(), "\": no SpriteRenderer to show \"", sprite,
        "\"");
    return;
  }
  auto picture = Resources::Load<Sprite>(sprite);
  if (!picture) {
    log("LocalizeController on \"", gameObject().path(), "\": no sprite \"", sprite, "\"");
    return;
  }
  // Assigned only after both checks, so a failed load leaves the old picture showing.
  renderer->sprite = picture;
}

}  // namespace tess
