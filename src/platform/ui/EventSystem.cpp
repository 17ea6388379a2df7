/*
 * Turns the frame's mouse or touch input into calls on controls and scroll views. An engine hook
 * runs process(), which routes the pointers through press, drag and release; these share
 * pointers_, the map from pointer id to what that pointer went down on. Targets come from
 * RaycastAll, whose first hit alone decides which control or view is reached. An entry lives from
 * press to release, so drag and release ignore ids with no entry.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace tess {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // Input first: the pointer step reads the frame's touches and buttons.
  engine_.service<InputState>();
  // The callback captures this, so the id is kept for the destructor to remove the hook before the
  // object goes away.
  hook_ = engine_.addHook(FramePhase::Input, [this] { process(); });
}

EventSystem::~EventSystem() {
  engine_.removeHook(hook_);
}

EventSystem& EventSystem::current() {
  return Engine::current().service<EventSystem>();
}

// Collects the graphics in the order the canvas walk visits them and then reverses the list, so
// callers can take hits.front() as the top one. A point inside a graphic but outside its clip
// rectangle is no hit; a null clip means nothing cuts it.
std::vector<Graphic*> EventSystem::RaycastAll(const glm::vec2& screenPoint) {
  std::vector<Graphic*> hits;
  Canvas::forEachShownGraphic([&](Graphic& g, const Rect& rect, const Rect* clip) {
    if (g.raycastTarget && rect.Contains(screenPoint) && (!clip || clip->Contains(screenPoint)))
      hits.push_back(&g);
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool EventSystem::isOverUi(const glm::vec2& screenPoint) {
  return !RaycastAll(screenPoint).empty();
}

// Looks only at the first hit. If that graphic has no control at or above it, or one that is not
// interactable, the answer is nullptr and later hits are not tried, so a plain overlay blocks the
// buttons behind it.
Selectable* EventSystem::controlAt(const glm::vec2& screenPoint) {
  const auto hits = RaycastAll(screenPoint);
  if (hits.empty()) return nullptr;
  Selectable* control = hits.front()->gameObject().GetComponentInParent<Selectable>();
  return (control != nullptr && control->IsInteractable()) ? control : nullptr;
}

ScrollRect* EventSystem::scrollViewAt(const glm::vec2& screenPoint) {
  const auto hits = RaycastAll(screenPoint);
  if (hits.empty()) return nullptr;
  ScrollRect* view = hits.front()->gameObject().GetComponentInParent<ScrollRect>();
  return (view != nullptr && view->isActiveAndEnabled()) ? view : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  if (!Input::isPhone()) return IsPointerOverGameObject(mousePointerId);
  for (int i = 0; i < Input::touchCount(); ++i) {
    if (isOverUi(Input::GetTouch(i).position)) return true;
  }
  return false;
}

// Unlike the version without an argument, this does not ask which platform it runs on: the id
// alone picks the mouse or a finger.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId == mousePointerId) return isOverUi(glm::vec2(Input::mousePosition()));
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.fingerId == pointerId) return isOverUi(t.position);
  }
  return false;
}

// The wheel is handled first and apart from presses, so it scrolls whatever view lies under the
// mouse even while another pointer is held.
void EventSystem::process() {
  const glm::vec2 wheel = Input::mouseScrollDelta();
  if (wheel != glm::vec2(0.0f)) {
    if (ScrollRect* view = scrollViewAt(glm::vec2(Input::mousePosition()))) view->OnScroll(wheel);
  }
  // The platform's own pointers only, as the game reads them: a desktop window that also turns
  // touches into mouse events must not click twice.
  if (!Input::isPhone()) {
    const glm::vec2 mouse(Input::mousePosition());
    // Down, held and up are tested in this order, so a button that goes down and up within one
    // frame is pressed before it is released and still clicks.
    if (Input::GetMouseButtonDown(0)) press(mousePointerId, mouse);
    if (Input::GetMouseButton(0)) drag(mousePointerId, mouse);
    if (Input::GetMouseButtonUp(0)) release(mousePointerId, mouse, false);
    return;
  }
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    switch (t.phase) {
      case TouchPhase::Began:
        press(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        drag(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        release(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
        break;
    }
  }
}

// Control and view are looked up separately, and the entry is stored even when both are null. A
// press on a disabled button in a list therefore has no control but can still drag the list.
void EventSystem::press(int pointerId, const glm::vec2& point) {
  traceTouch(point);
  Selectable* control = controlAt(point);
  ScrollRect* view = scrollViewAt(point);
  Pointer& p = pointers_[pointerId];
  // Clears anything left under a reused id, above all a dragging flag that would keep the new
  // press from clicking.
  p = Pointer{};
  p.pressed = control ? control->handle<Selectable>() : Handle<Selectable>();
  p.scroll = view ? view->handle<ScrollRect>() : Handle<ScrollRect>();
  p.pressedAt = point;
  if (control != nullptr) control->OnPointerDown(point);
}

void EventSystem::drag(int pointerId, const glm::vec2& point) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  Selectable* control = p.pressed.get();
  ScrollRect* view = p.scroll.get();
  // Distance is measured from the press point, not from the last move, so slow movement adds up.
  // Pressed at (100, 100), a pointer at (106, 108) is exactly 10 pixels away and starts the drag.
  if (!p.dragging && view != nullptr && view->isActiveAndEnabled() &&
      (control == nullptr || !control->keepsDrag()) &&
      glm::distance(point, p.pressedAt) >= dragThreshold) {
    // The press becomes a drag of the view: the control lets go and will not be clicked.
    p.dragging = true;
    // Emptied before OnPointerUp runs, so isHeld already answers false there and the later release
    // has no control to click.
    p.pressed = {};
    if (control != nullptr && control->IsInteractable()) control->OnPointerUp(point);
    // Starts from the press point, so the OnDrag just below also covers the distance spent
    // reaching the threshold and the content catches up with the pointer.
    view->OnBeginDrag(p.pressedAt);
  }
  if (p.dragging) {
    if (view != nullptr && view->isActiveAndEnabled()) view->OnDrag(point);
    return;
  }
  if (control != nullptr && control->IsInteractable()) control->OnDrag(point);
}

void EventSystem::release(int pointerId, const glm::vec2& point, bool canceled) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  if (it->second.dragging) {
    // The drag's last move, then the press ends without a click.
    if (ScrollRect* view = it->second.scroll.get(); view != nullptr && view->isActiveAndEnabled())
      view->OnDrag(point);
    pointers_.erase(it);
    return;
  }
  // Read before the erase, which invalidates the iterator. Erasing ahead of the callbacks means
  // the control no longer counts as held when they run.
  Selectable* pressed = it->second.pressed.get();
  pointers_.erase(it);
  if (pressed == nullptr || !pressed->IsInteractable()) return;
  pressed->OnPointerUp(point);
  // The point is searched again, so sliding off the control, or something now covering it,
  // prevents the click. A canceled touch gets OnPointerUp but no click.
  if (!canceled && controlAt(point) == pressed) pressed->OnPointerClick();
}

bool EventSystem::isHeld(const Selectable* control) const {
  if (control == nullptr) return false;
  for (const auto& [id, p] : pointers_)
    if (!p.dragging && p.pressed.get() == control) return true;
  return false;
}

// Tries the interface, then 2D colliders, then 3D ones, and stops at the first find. overUi is
// written on each path; without a main camera only the interface can be hit.
GameObject* EventSystem::frontMostAt(const glm::vec2& screenPoint, bool& overUi) {
  const auto hits = RaycastAll(screenPoint);
  overUi = !hits.empty();
  if (overUi) return &hits.front()->gameObject();
  Camera* camera = Camera::main();
  if (camera == nullptr) return nullptr;
  const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screenPoint, 0.0f));
  if (Collider2D* c = Physics2D::OverlapPoint(glm::vec2(world))) return &c->gameObject();
  RaycastHit hit;
  if (Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f)), hit)) {
    return &hit.collider->gameObject();
  }
  return nullptr;
}

// Called by press before the control hears of it, so the path written is that of the object found
// before the press takes effect. The "hit" field is left out when nothing was found.
void EventSystem::traceTouch(const glm::vec2& point) {
  bool overUi = false;
  GameObject* hit = frontMostAt(point, overUi);
  nlohmann::json fields = {{"x", point.x}, {"y", point.y}, {"over_ui", overUi}};
  if (hit != nullptr) fields["hit"] = hit->path();
  Trace::emit("touch", fields);
}

}  // namespace tess
