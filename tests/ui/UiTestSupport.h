// Helpers of the user-interface tests: a canvas at the reference size, elements with a rectangle,
// and pointer presses pushed through the input queue and stepped through frames.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tess::ui_test {

// Keeps a logical screen size and platform for one test and puts the defaults back afterwards.
class ScreenAndPlatform {
 public:
  explicit ScreenAndPlatform(int width = 1080, int height = 1920,
                             RuntimePlatform platform = RuntimePlatform::Desktop)
      : width_(Screen::width()), height_(Screen::height()), platform_(Input::platform()) {
    Screen::setSize(width, height);
    Input::setPlatform(platform);
  }
  ~ScreenAndPlatform() {
    Screen::setSize(width_, height_);
    Input::setPlatform(platform_);
  }
  ScreenAndPlatform(const ScreenAndPlatform&) = delete;
  ScreenAndPlatform& operator=(const ScreenAndPlatform&) = delete;

 private:
  int width_, height_;
  RuntimePlatform platform_;
};

// A canvas object covering the screen.
inline GameObject* makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  GameObject* o = GameObject::Create(name).get();
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return o;
}

// An element with a rectangle: by default a 100 x 100 square centred on its parent.
inline GameObject* makeElement(const std::string& name, GameObject* parent,
                               glm::vec2 anchoredPosition = {0, 0}, glm::vec2 size = {100, 100},
                               glm::vec2 anchorMin = {0.5f, 0.5f},
                               glm::vec2 anchorMax = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
  GameObject* o = GameObject::Create(name, parent).get();
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = anchoredPosition;
  rt->sizeDelta = size;
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  return o;
}

inline void pushEvent(InputEvent::Kind kind, int id, glm::vec2 p) {
  Input::pushEvent(InputEvent{kind, id, p});
}

// The left button goes down at one point and comes up at another, a frame apart.
inline void mouseClick(Engine& engine, glm::vec2 down, glm::vec2 up) {
  pushEvent(InputEvent::Kind::MouseDown, 0, down);
  engine.step();
  pushEvent(InputEvent::Kind::MouseUp, 0, up);
  engine.step();
}
inline void mouseClick(Engine& engine, glm::vec2 at) {
  mouseClick(engine, at, at);
}

// Finger 0 goes down and up at the same point, a frame apart.
inline void fingerTap(Engine& engine, glm::vec2 at) {
  pushEvent(InputEvent::Kind::FingerDown, 0, at);
  engine.step();
  pushEvent(InputEvent::Kind::FingerUp, 0, at);
  engine.step();
}

}  // namespace tess::ui_test
