// The pointer step of the user interface, run every frame right after the input step. Each
// pointer of the platform (the mouse's left button on the desktop, every finger on phones) that
// goes down over a control presses it; released over the same control, it clicks it; a slider
// follows the pointer while it is held. A pointer pressed over a scroll view that moves further
// than dragThreshold drags the view's content instead (a control it was pressed on lets go
// without a click), and the mouse wheel scrolls the view under the mouse. The same search
// answers the pointer-over-UI test: a point is over the UI when a shown graphic (enabled, on an
// active object, on a shown canvas) that is a raycast target covers it.
//
// Every new touch of the run (a finger going down on a phone, the left button going down
// elsewhere) is written to the trace as "touch" with its point, whether it is over the UI and the
// path of the front-most object under it (frontMostAt).
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class Graphic;
class ScrollRect;
class Selectable;

class EventSystem : public EngineService {
 public:
  // The pointer id of the mouse; fingers use their finger ids.
  static constexpr int mousePointerId = -1;
  // Screen pixels a press must move before it drags a scroll view.
  static constexpr float dragThreshold = 10.0f;

  explicit EventSystem(Engine& engine);
  ~EventSystem() override;

  // The current engine's event system (made on first use).
  static EventSystem& current();

  // On the desktop the mouse, on phones any current touch, over the UI.
  bool IsPointerOverGameObject() const;
  // The mouse (mousePointerId) or the touch of that finger over the UI; false for a finger that
  // is not down.
  bool IsPointerOverGameObject(int pointerId) const;

  // The shown raycast-target graphics under a screen point, front-most first.
  static std::vector<Graphic*> RaycastAll(const glm::vec2& screenPoint);
  static bool isOverUi(const glm::vec2& screenPoint);
  // The control a press at this point reaches: the one on or above the front-most graphic, if
  // it is interactable.
  static Selectable* controlAt(const glm::vec2& screenPoint);
  // The enabled scroll view on or above the front-most graphic under the point, if any.
  static ScrollRect* scrollViewAt(const glm::vec2& screenPoint);

  // The front-most object under a screen point: a shown user-interface element (then overUi),
  // else the 2D collider under the point, else the first 3D collider on the main camera's ray.
  static GameObject* frontMostAt(const glm::vec2& screenPoint, bool& overUi);

  // A pointer holds this control down (pressed on it and not yet released or dragging a view).
  bool isHeld(const Selectable* control) const;

  // The frame's pointer step (the engine runs it; tests may too).
  void process();

 private:
  struct Pointer {
    Handle<Selectable> pressed;
    Handle<ScrollRect> scroll;  // the view the press may drag
    glm::vec2 pressedAt{0.0f};
    bool dragging = false;
  };
  void press(int pointerId, const glm::vec2& point);
  void drag(int pointerId, const glm::vec2& point);
  void release(int pointerId, const glm::vec2& point, bool canceled);
  static void traceTouch(const glm::vec2& point);

  Engine& engine_;
  int hook_ = 0;
  std::map<int, Pointer> pointers_;
};

}  // namespace tess
