/*
 * Reads and changes the picture, colour and collider of a spot's object, and fades a group of
 * objects together. A null object or a missing component is accepted: the setters do nothing and
 * sprite returns null, so coFade can carry on when one of its objects is gone.
 */
#include "collectibles/SpotLook.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace tess::SpotLook {

std::shared_ptr<Sprite> sprite(const GameObject* object) {
  if (object == nullptr) return nullptr;
  auto* renderer = object->GetComponent<SpriteRenderer>();
  return renderer != nullptr ? renderer->sprite : nullptr;
}

void showSprite(GameObject* object, const std::shared_ptr<Sprite>& picture) {
  if (object == nullptr) return;
  if (auto* renderer = object->GetComponent<SpriteRenderer>()) {
    renderer->sprite = picture;
    renderer->setEnabled(true);
  }
}

void setColour(GameObject* object, const Color& colour) {
  if (object == nullptr) return;
  if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->color = colour;
}

void hideSprite(GameObject* object) {
  if (object == nullptr) return;
  if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->setEnabled(false);
}

void setColliderEnabled(GameObject* object, bool enabled) {
  if (object == nullptr) return;
  if (auto* collider = object->GetComponent<BoxCollider>()) collider->setEnabled(enabled);
}

// Takes the handles by value, so the coroutine keeps its own list for the whole fade, and looks
// each object up again every frame.
Routine coFade(std::vector<Handle<GameObject>> objects) {
  float elapsed = 0.0f;
  while (elapsed < FADE_SECONDS) {
    // The four channels fall together, from 1 at the start to 0.5 halfway, replacing whatever
    // colour the object had.
    const float k = 1.0f - std::clamp(elapsed / FADE_SECONDS, 0.0f, 1.0f);
    for (auto& o : objects) setColour(o.get(), Color(k, k, k, k));
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  // The loop stops short of 0, so the final clear colour is set here.
  for (auto& o : objects) setColour(o.get(), Color::clear());
}

}  // namespace tess::SpotLook
