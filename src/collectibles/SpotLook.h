// What the collectible spots do to their pictures and colliders: show a picture on an object's
// sprite, tint it, hide it, switch the object's box collider, and the quarter-second pick-up fade
// (colour (k, k, k, k) with k going from 1 to 0: the picture darkens as it turns transparent).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class GameObject;
class Sprite;

namespace SpotLook {

// The length of a pick-up fade.
constexpr float FADE_SECONDS = 0.25f;

// The picture the object's sprite shows (none when it has no sprite).
std::shared_ptr<Sprite> sprite(const GameObject* object);
// Shows the picture on the object's sprite (and draws it again).
void showSprite(GameObject* object, const std::shared_ptr<Sprite>& picture);
void setColour(GameObject* object, const Color& colour);
// The object's sprite is no longer drawn.
void hideSprite(GameObject* object);
// Switches the object's box collider, if it has one.
void setColliderEnabled(GameObject* object, bool enabled);

// The pick-up fade of these objects' sprites over FADE_SECONDS of game time; at the end each is
// (0, 0, 0, 0). A fade routine of the calling component awaits it.
Routine coFade(std::vector<Handle<GameObject>> objects);

}  // namespace SpotLook
}  // namespace tess
