/*
 * Answers each query from the current frame's input and keeps no state of its own: on a phone from
 * touch 0 alone, so further fingers are passed over, elsewhere from mouse button 0.
 */
#include "screens/ScreenPointer.h"

#include "platform/input/Input.h"

namespace tess::ScreenPointer {

namespace {

std::optional<Touch> firstFinger() {
  if (Input::touchCount() < 1) return std::nullopt;
  return Input::GetTouch(0);
}

glm::vec3 at(const Touch& t) {
  return glm::vec3(t.position, 0.0f);
}

}  // namespace

std::optional<glm::vec3> began() {
  if (Input::isPhone()) {
    const auto t = firstFinger();
    if (t && t->phase == TouchPhase::Began) return at(*t);
    return std::nullopt;
  }
  if (Input::GetMouseButtonDown(0)) return Input::mousePosition();
  return std::nullopt;
}

std::optional<glm::vec3> held() {
  if (Input::isPhone()) {
    const auto t = firstFinger();
    // Began counts as held too, while Ended and Canceled belong to ended(), so one touch never
    // answers both.
    if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) return at(*t);
    return std::nullopt;
  }
  if (Input::GetMouseButton(0)) return Input::mousePosition();
  return std::nullopt;
}

std::optional<glm::vec3> ended() {
  if (Input::isPhone()) {
    const auto t = firstFinger();
    // A canceled touch also counts as coming up, so a press the system interrupts still ends.
    if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) return at(*t);
    return std::nullopt;
  }
  if (Input::GetMouseButtonUp(0)) return Input::mousePosition();
  return std::nullopt;
}

}  // namespace tess::ScreenPointer
