// The small steps every level controller takes on the objects its scene wires: show or hide one,
// ask whether it is shown, hit-test a touch against it (or find what the touch meets first), let
// touches reach it or not, reach one of its components, play its sound, offer a counted touch to
// the hidden collectibles; and the two endings of a won level: raising the scene end and grading an
// achievement. A reference the scene left empty is passed over (its hit test fails, so the tap
// counts as wrong), which keeps a half-built scene playable.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/AchievementRecorder.h"
#include "core/GlobalObject.h"
#include "core/TouchTaker.h"
#include "framework/SceneFadeInOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "play/Progress.h"

namespace tess::level {

inline void setActive(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->SetActive(on);
}

inline bool isActive(const Handle<GameObject>& object) {
  const GameObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

// The touch lands on the object's 2D collider (the object itself, not a child).
inline bool hit2D(const Handle<GameObject>& object, const glm::vec3& touchPos) {
  return GlobalObject::Object2DHitByTouch(object.get(), touchPos);
}

// The main camera's ray through the touch meets the object's 3D collider first.
inline bool hit3D(const Handle<GameObject>& object, const glm::vec3& touchPos) {
  return GlobalObject::Object3DHitByTouch(object.get(), touchPos);
}

// The object the main camera's ray through the touch meets first, or nullptr.
inline GameObject* firstOnRay(const glm::vec3& touchPos) {
  Camera* camera = Camera::main();
  if (camera == nullptr) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(touchPos), hit) || hit.collider == nullptr) {
    return nullptr;
  }
  return &hit.collider->gameObject();
}

template <typename C>
C* componentOf(const Handle<GameObject>& object) {
  GameObject* o = object.get();
  return o != nullptr ? o->GetComponent<C>() : nullptr;
}

// Lets touches reach the object's 2D collider, or not.
inline void setCollider2D(const Handle<GameObject>& object, bool on) {
  if (auto* collider = componentOf<Collider2D>(object)) collider->setEnabled(on);
}

// Plays the object's own sound source from the start.
inline void playSound(const Handle<GameObject>& object) {
  if (auto* source = componentOf<AudioSource>(object)) source->Play();
}

// Raises the scene end on the fader of the level's root object: the scene fades out and the
// chain goes on to the next row.
inline void endScene(GameObject& root) {
  if (auto* fader = root.GetComponent<SceneFadeInOut>()) fader->sceneEnding = true;
}

// A direction of length 1, or none for a vector too short to have one.
inline glm::vec3 normalised(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// A screen point at shares of the screen's width and height, at a depth in front of the camera.
inline glm::vec3 screenPoint(float xShare, float yShare, float depth) {
  return {xShare * static_cast<float>(Screen::width()),
          yShare * static_cast<float>(Screen::height()), depth};
}

// A caught bird is heard as its wings: "Fly" at a random volume of 0.30 to 0.69.
inline void playCaughtBird() {
  GlobalObject::Instance()->PlayEffect("Fly", static_cast<float>(Random::Range(30, 70)) / 100.0f);
}

// The level's step bar (a Progress on the object) is reset to this many steps.
inline void resetSteps(const Handle<GameObject>& bar, int steps) {
  if (auto* progress = componentOf<Progress>(bar)) progress->ResetProgress(steps);
}

// The step bar shows this many steps done. The bar keeps its picture off until the first step
// (it switches it off when it first runs), so the first step switches it on.
inline void showSteps(const Handle<GameObject>& bar, int done) {
  if (auto* progress = componentOf<Progress>(bar)) progress->UpdateProgress(done);
  if (auto* image = componentOf<Image>(bar)) image->setEnabled(true);
}

// Stores an achievement's grade (a whole percentage) through the game's recorder.
inline void grade(AchievementType type, int value) {
  if (AchievementRecorder* achievements = AchievementRecorder::current())
    achievements->SetAchievement(type, value);
}

// Offers a counted touch to the collectible spots under root, one kind after the other in the
// level's order (monologues, hearts, secret items through the game state's dispatch); true when
// one of them took it, which ends the touch's handling.
inline bool offerToCollectibles(GameObject* root, const glm::vec3& touchPos,
                                const std::vector<TouchTakerKind>& order) {
  GlobalObject* g = GlobalObject::Instance();
  for (TouchTakerKind kind : order) {
    bool taken = false;
    switch (kind) {
      case TouchTakerKind::Monolog:
        taken = g->HandleMonologClick(root, touchPos);
        break;
      case TouchTakerKind::HPBonus:
        taken = g->HandleHPBonusClick(root, touchPos);
        break;
      case TouchTakerKind::SecretItem:
        taken = g->HandleSecretItemClick(root, touchPos);
        break;
    }
    if (taken) return true;
  }
  return false;
}

}  // namespace tess::level
