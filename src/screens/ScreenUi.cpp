/*
 * Resolves each handle at the moment of the call and passes over a missing target, so screens can
 * share these helpers without checking their references first. Reads of a missing object give
 * zero.
 */
#include "screens/ScreenUi.h"

#include "framework/TimedStep.h"

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tess::ScreenUi {

std::string text(const std::string& key) {
  GlobalObject* game = GlobalObject::existingInstance();
  // Without a game object or a language instance the text comes from tr() instead.
  if (game != nullptr && game->currentLanguageInstance != nullptr)
    return game->currentLanguageInstance->Get(key);
  return tr(key);
}

std::string withValue(std::string pattern, const std::string& placeHolder,
                      const std::string& value) {
  // Only the first place holder is replaced; a pattern without one comes back unchanged.
  if (const auto at = pattern.find(placeHolder); at != std::string::npos)
    pattern.replace(at, placeHolder.size(), value);
  return pattern;
}

void setText(const Handle<Text>& label, const std::string& value) {
  if (Text* t = label.get()) t->text = value;
}

void setActive(const Handle<GameObject>& object, bool active) {
  setActive(object.get(), active);
}

void setActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

void onClick(const Handle<Button>& button, std::function<void()> fn) {
  // The listener keeps its own copy of fn, and the click's Value is dropped.
  if (Button* b = button.get())
    b->onClick.AddListener([fn = std::move(fn)](const Value&) { fn(); });
}

float scaledWidth(const GameObject* object) {
  if (object == nullptr) return 0.0f;
  auto* rect = object->GetComponent<RectTransform>();
  // Without a RectTransform the width counts as 0; a width of 200 at scale 0.5 gives 100.
  const float width = rect != nullptr ? rect->size().x : 0.0f;
  return width * object->transform().localScale().x;
}

glm::vec3 localPosition(const GameObject* object) {
  if (object == nullptr) return {};
  glm::vec3 p = object->transform().localPosition();
  if (auto* rect = object->GetComponent<RectTransform>()) {
    // anchoredPosition has no z, so z stays the transform's.
    p.x = rect->anchoredPosition.x;
    p.y = rect->anchoredPosition.y;
  }
  return p;
}

void setLocalPosition(GameObject* object, const glm::vec3& position) {
  if (object == nullptr) return;
  object->transform().setLocalPosition(position);
  if (auto* rect = object->GetComponent<RectTransform>())
    rect->anchoredPosition = {position.x, position.y};
}

void placeAtX(GameObject* object, float x) {
  setLocalPosition(object, {x, 0.0f, 0.0f});
}

// With d = 1 and frames of 0.25 s, step sees 0, 0.25, 0.5 and 0.75. A caller that needs the exact
// end value sets it after the wait.
Routine coOver(float d, const OverStep& step) {
  // Copied before the first wait, so the caller's step may go first.
  const StepFunction apply = [step](float f) {
    step(f);
    // True on each call means the step never asks to stop, so time alone ends it.
    return true;
  };
  constexpr StepTiming timing{};
  co_await coTimedStep(d, timing, apply);
}

}  // namespace tess::ScreenUi
