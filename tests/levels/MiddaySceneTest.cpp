/*
 * Taps objects held by pointer: press() finds the screen point, queues the mouse events and steps
 * a frame, and release() queues the lift. pressedAt_ carries the point between them, so the lift
 * lands where the press did even if the object has moved.
 */
#include "MiddaySceneTest.h"

#include "platform/engine/SceneManager.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::test {

void MiddaySceneTest::tapObject(GameObject* target) {
  tapObjectOnce(target);
  // One frame already ran after the release, so 39 more make the 40 that tapAt() waits.
  run(39);
}

void MiddaySceneTest::tapObjectOnce(GameObject* target) {
  press(target);
  release();
  run(1);
}

void MiddaySceneTest::press(GameObject* target) {
  ASSERT_NE(target, nullptr);
  std::string error;
  const auto point = AutomationScript::screenPointOf(*target, error);
  ASSERT_TRUE(point.has_value()) << target->path() << ": " << error;
  pressedAt_ = glm::vec2(point->x, point->y);
  Input::pushEvent({InputEvent::Kind::MouseMove, 0, pressedAt_});
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, pressedAt_});
  run(1);
}

void MiddaySceneTest::release() {
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, pressedAt_});
}

int MiddaySceneTest::achieved(const std::string& identifier) {
  return PreferenceStore::instance().GetInt(identifier);
}

std::string MiddaySceneTest::runUntilSceneLeaves(const std::string& scene, int frames) {
  // The default 600 frames are 10 seconds of game time; running out is no failure, the old scene's
  // name simply comes back.
  for (int i = 0; i < frames && SceneManager::activeSceneName() == scene; ++i) run(1);
  // The next scene loads asynchronously; give it its frames.
  run(5);
  return SceneManager::activeSceneName();
}

std::vector<int> MiddaySceneTest::rowsSaved() const {
  std::vector<int> rows;
  for (const auto& e : events("save")) rows.push_back(e["row"].get<int>());
  return rows;
}

}  // namespace tess::test
