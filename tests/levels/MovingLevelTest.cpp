/*
 * Taps targets that move: onScreen() finds where an object is now, and pressOn() queues the press
 * there before another frame can shift it. waitFor() steps the engine until a finder gives an
 * object, and firstOnScreen() picks one from a list by the same screen test.
 */
#include "MovingLevelTest.h"

#include "platform/engine/Screen.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess::test {

void MovingLevelTest::setDifficulty(const std::string& scene, float value) {
  PreferenceStore::instance().SetFloat(scene, value);
}

void MovingLevelTest::openAt(const std::string& scene, float difficulty) {
  // Called only so that the game state exists before the difficulty is stored.
  game();
  setDifficulty(scene, difficulty);
  open(scene);
}

std::optional<glm::vec2> MovingLevelTest::onScreen(GameObject& object) {
  std::string error;
  const auto point = AutomationScript::screenPointOf(object, error);
  if (!point) return std::nullopt;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (point->x < 0.0f || point->y < 0.0f || point->x > w || point->y > h) return std::nullopt;
  return point;
}

void MovingLevelTest::press(float x, float y, int after) {
  Input::pushEvent({InputEvent::Kind::MouseMove, 0, {x, y}});
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, {x, y}});
  run(1);
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, {x, y}});
  // The first of these frames handles the release, so after = 1 makes two frames in all.
  run(after);
}

bool MovingLevelTest::pressOn(GameObject& object, int after) {
  const auto point = onScreen(object);
  if (!point) return false;
  press(point->x, point->y, after);
  return true;
}

GameObject* MovingLevelTest::waitFor(const std::function<GameObject*()>& find, int maxFrames) {
  // It looks before it steps, so an object already there costs no frame; maxFrames = 300 allows
  // 301 looks.
  for (int i = 0; i <= maxFrames; ++i) {
    if (GameObject* o = find()) return o;
    run(1);
  }
  return nullptr;
}

GameObject* MovingLevelTest::firstOnScreen(const std::vector<Handle<GameObject>>& list,
                                           const std::function<bool(GameObject&)>& ok) {
  for (const Handle<GameObject>& h : list) {
    GameObject* o = h.get();
    if (o == nullptr || !o->activeInHierarchy() || !onScreen(*o)) continue;
    // An empty `ok` accepts the object and must not be called, as an empty std::function throws.
    if (!ok || ok(*o)) return o;
  }
  return nullptr;
}

int MovingLevelTest::wins() const {
  return static_cast<int>(events("level_won").size());
}

int MovingLevelTest::losses() const {
  return static_cast<int>(events("level_lost").size());
}

}  // namespace tess::test
