/*
 * Arms the card when a touch begins and, on release, opens the game if the collider under the
 * finger is this card's own. MoreScene clears isTouched when a swipe starts moving the cards, so
 * the release ending that swipe opens nothing.
 */
#include "screens/MoreItem.h"

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "screens/ScreenPointer.h"

namespace tess {

void MoreItem::Update() {
  if (ScreenPointer::began()) isTouched = true;
  const auto up = ScreenPointer::ended();
  if (!up || !isTouched) return;
  isTouched = false;
  Camera* camera = Camera::main();
  if (camera == nullptr) return;
  const glm::vec3 world = camera->ScreenToWorldPoint({up->x, up->y, 0.0f});
  const Collider2D* hit = Physics2D::OverlapPoint(glm::vec2(world));
  if (hit == nullptr || &hit->gameObject() != &gameObject()) return;
  GlobalObject::Instance()->PlayEffect("Pencil1", 0.5f);
  OpenUrl();
}

// The "yes" under sName is what MoreScene::GenerateId reads to pass over an opened game.
void MoreItem::OpenUrl() {
  GlobalObject::Instance()->nOpenURL(url);
  PreferenceStore::instance().SetString(sName, "yes");
}

}  // namespace tess
