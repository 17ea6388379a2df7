// The fixture of the levels whose targets move (birds, trains, the girl in the crowd, the
// bicycle, the snow): the level scene fixture, plus taps that take one frame each so that a
// moving target is tapped where the player sees it, waits until something appears on the
// screen, and the level's stored difficulty set before it opens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MorningSceneTest.h"
#include "platform/engine/Handle.h"

namespace tess::test {

class MovingLevelTest : public MorningSceneTest {
 protected:
  // The stored difficulty the scene's level reads when it opens.
  void setDifficulty(const std::string& scene, float value);
  // Opens a level at a stored difficulty.
  void openAt(const std::string& scene, float difficulty);
  // The object's screen point as the automation's tap finds it, when it lies on the screen.
  std::optional<glm::vec2> onScreen(GameObject& object);
  // Presses and releases at a point (two frames), then steps `after` frames more.
  void press(float x, float y, int after = 1);
  // Presses on an object where it is now; false when it is not on the screen.
  bool pressOn(GameObject& object, int after = 1);
  // Steps frames until `find` gives an object (at most maxFrames); nullptr when none came.
  GameObject* waitFor(const std::function<GameObject*()>& find, int maxFrames);
  // The first live copy of a list that lies on the screen and passes `ok`.
  GameObject* firstOnScreen(const std::vector<Handle<GameObject>>& list,
                            const std::function<bool(GameObject&)>& ok = {});
  // The trace's won and lost levels.
  int wins() const;
  int losses() const;
};

}  // namespace tess::test
