// The fixture of the middle-of-the-day level tests: the morning levels' fixture (the real scenes
// headless, taps at an object's screen point) with the steps these levels need: a tap on an object
// known by pointer (a letter re-dealt, a crane picked by rank), the level's controller, the
// secret kinds found or still out there, and what the store holds after a level.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "MorningSceneTest.h"
#include "platform/engine/GameObject.h"

namespace tess::test {

class MiddaySceneTest : public MorningSceneTest {
 protected:
  // Taps the object at its screen point, then lets the wrong-tap shake pass.
  void tapObject(GameObject* target);
  // Taps the object without waiting for anything after its release.
  void tapObjectOnce(GameObject* target);
  // Presses on the object and runs the one frame that sees the press; release() lifts it. For a
  // tap that ends its scene at once, whose state is only there to see in that frame.
  void press(GameObject* target);
  void release();

  // The controller of the level root of that scene.
  template <class T>
  T* level(const std::string& scene) {
    GameObject* root = find(scene);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
  }

  // A secret kind found (every spot cleared) or still out there (its spots all hold it).
  static void setFound(std::vector<bool>& kind, bool found) { kind.assign(kind.size(), !found); }

  // The grade stored under an achievement's identifier.
  int achieved(const std::string& identifier);
  // Runs frames until the scene changes or the frames run out; the scene then active.
  std::string runUntilSceneLeaves(const std::string& scene, int frames = 600);
  // The rows loaded so far, by the "save" event that comes before each level load.
  std::vector<int> rowsSaved() const;

 private:
  glm::vec2 pressedAt_{0.0f};
};

}  // namespace tess::test
