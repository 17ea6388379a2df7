// Small pieces every front-end screen uses: texts by key in the game's language, labels and
// objects that may be missing (a missing reference is none and is passed over), button
// listeners, the horizontal placement of menu buttons, and the one rule of every timed step
// (elapsed from 0, the value for f = elapsed / d, one frame at a time until d is reached).
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Button;
class GameObject;
class Text;

namespace ScreenUi {

// The text of a key in the language the game runs in.
std::string text(const std::string& key);
// A text with its place holder ("{n}") replaced by a value ("Poem {n}" -> "Poem 3").
std::string withValue(std::string pattern, const std::string& placeHolder,
                      const std::string& value);
// Writes a label; nothing when the label is missing.
void setText(const Handle<Text>& label, const std::string& value);
// Shows or hides an object; nothing when it is missing.
void setActive(const Handle<GameObject>& object, bool active);
void setActive(GameObject* object, bool active);
// Shows or hides the object of a component; nothing when it is missing.
template <class T>
void setActive(const Handle<T>& component, bool active) {
  if (T* c = component.get()) c->gameObject().SetActive(active);
}
// Adds a code listener to a button's click; nothing when the button is missing.
void onClick(const Handle<Button>& button, std::function<void()> fn);
// Width of an element times its horizontal scale.
float scaledWidth(const GameObject* object);
// The local position of an element (its rectangle's offset, when it has one, for x and y).
glm::vec3 localPosition(const GameObject* object);
void setLocalPosition(GameObject* object, const glm::vec3& position);
// Places an element at local (x, 0, 0) (its rectangle too, when it has one).
void placeAtX(GameObject* object, float x);
// Over d seconds of game time calls step(f) once a frame with f = elapsed / d, then ends once
// elapsed is no longer below d (the last call sees f just short of 1): the scenes' one timed-step
// rule (framework/TimedStep.h) for a step that never ends early.
using OverStep = std::function<void(float)>;
Routine coOver(float d, const OverStep& step);
// Pass a named step: GCC 12 destroys a temporary made inside a co_await expression twice.
Routine coOver(float d, OverStep&& step) = delete;

}  // namespace ScreenUi

}  // namespace tess
