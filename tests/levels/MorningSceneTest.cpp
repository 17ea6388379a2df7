/*
 * Plays level scenes by stepping the engine: SetUp() readies the services and fixed settings,
 * open() sets the game state and loads a scene, and the taps turn an object's path into a screen
 * point and queue mouse events there. Queued events are seen only as run() steps frames, so the
 * taps step frames themselves. Wrong taps are counted from the recorded events.
 */
#include "MorningSceneTest.h"

#include <memory>

#include "platform/PlatformRuntime.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"

namespace tess::test {

void MorningSceneTest::SetUp() {
  FreshGameTest::SetUp();
  // The base set-up must come first, since the services start on the engine.
  startPlatformServices(engine());
  NativeHost::setCurrent(std::make_unique<RecordingHost>());
  // A fixed seed starts each test from the same random sequence, so a failure can be repeated.
  Random::InitState(20261223);
  Input::setPlatform(RuntimePlatform::Desktop);
  LocalisationService::instance().ChangeLanguage("en");
}

void MorningSceneTest::TearDown() {
  NativeHost::setCurrent(nullptr);
  FreshGameTest::TearDown();
}

GlobalObject& MorningSceneTest::game() {
  return *GlobalObject::Instance();
}

void MorningSceneTest::open(const std::string& scene, bool tutorial) {
  GlobalObject& g = game();
  g.tutorialOn = tutorial;
  // The tutorial flag and the row are set before the load, so the scene finds them in place when
  // it starts.
  g.setCurrentLevelID(rowOf(scene));
  SceneManager::LoadScene(scene);
  run(40);
  ASSERT_EQ(SceneManager::activeSceneName(), scene);
}

void MorningSceneTest::run(int frames) {
  for (int i = 0; i < frames; ++i) engine().step(1.0f / 60.0f);
}

void MorningSceneTest::tap(const std::string& path) {
  GameObject* target = find(path);
  ASSERT_NE(target, nullptr) << path;
  std::string error;
  const auto point = AutomationScript::screenPointOf(*target, error);
  ASSERT_TRUE(point.has_value()) << path << ": " << error;
  tapAt(point->x, point->y);
}

void MorningSceneTest::tapAt(float x, float y) {
  Input::pushEvent({InputEvent::Kind::MouseMove, 0, {x, y}});
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {x, y}});
  // The press gets a frame of its own before the release is queued, so the two are not seen
  // together.
  run(1);
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {x, y}});
  run(40);
}

void MorningSceneTest::press(const std::string& path) {
  GameObject* target = find(path);
  ASSERT_NE(target, nullptr) << path;
  std::string error;
  const auto point = AutomationScript::screenPointOf(*target, error);
  ASSERT_TRUE(point.has_value()) << path << ": " << error;
  pressAt(point->x, point->y);
}

void MorningSceneTest::pressAt(float x, float y) {
  Input::pushEvent({InputEvent::Kind::MouseMove, 0, {x, y}});
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {x, y}});
  run(1);
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {x, y}});
  // This one frame sees the release; without the 40 frames of tapAt(), the caller can check the
  // state right after the tap.
  run(1);
}

GameObject* MorningSceneTest::find(const std::string& path) {
  return AutomationScript::findInActiveScenes(path);
}

Animator* MorningSceneTest::animator(const std::string& scene) {
  GameObject* root = find(scene);
  return root != nullptr ? root->GetComponent<Animator>() : nullptr;
}

int MorningSceneTest::wrongTaps() const {
  return static_cast<int>(events("wrong_tap").size());
}

int MorningSceneTest::rowOf(const std::string& scene) {
  return game().levelIndexOf(scene);
}

}  // namespace tess::test
