/*
 * Turns queued raw events into one steady picture of touches, buttons and scroll per frame. A hook
 * on the input phase runs beginFrame(), which clears what lasted one frame, then applies events in
 * the order pushed until one has to wait. Finger events that were applied are replayed as
 * left-button events while mouse simulation is on. The functions in the Input namespace read the
 * current engine's state and fall back to zero, false or a default touch without one, while the
 * platform and the simulation switch are shared by the whole process.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>

namespace tess {

InputState::InputState(Engine& engine) : engine_(engine) {
  hook_ = engine_.addHook(FramePhase::Input, [this] { beginFrame(); });
}

InputState::~InputState() {
  // The hook's callback captures this, so it must not outlive the object.
  engine_.removeHook(hook_);
}

Touch* InputState::find(int fingerId) {
  for (auto& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void InputState::beginFrame() {
  // Ended touches have to go before the loop below, which would otherwise turn them Stationary and
  // keep them for good.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  for (auto& b : buttons_) {
    b.down = false;
    b.up = false;
  }
  scroll_ = glm::vec2(0.0f);
  while (!queue_.empty()) {
    // A refused event stays at the front and holds back everything behind it, so order is kept.
    // Down and up queued together: frame 1 shows Began and stops at the up, frame 2 shows Ended,
    // frame 3 has no touch.
    if (!apply(queue_.front())) break;
    // Follows only an accepted event; a finger lift still waiting must not release the button a
    // frame early.
    simulateMouse(queue_.front());
    queue_.pop_front();
  }
}

void InputState::simulateMouse(const InputEvent& e) {
  if (!Input::simulateMouseWithTouches()) return;
  using K = InputEvent::Kind;
  // Later fingers are ignored while one holds the button, and none of them takes over when it
  // lifts; the next finger to go down does.
  if (e.kind == K::FingerDown && !mouseFinger_) {
    mouseFinger_ = e.id;
    apply({K::MouseDown, 0, e.position});
  } else if (e.kind == K::FingerMove && mouseFinger_ == e.id) {
    apply({K::MouseMove, 0, e.position});
  } else if (e.kind == K::FingerUp && mouseFinger_ == e.id) {
    mouseFinger_.reset();
    apply({K::MouseUp, 0, e.position});
  }
}

bool InputState::apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::MouseMove:
      mouse_ = e.position;
      return true;
    case K::MouseDown:
      mouse_ = e.position;
      if (valid(e.id)) {
        buttons_[e.id].down = true;
        buttons_[e.id].held = true;
      }
      return true;
    case K::MouseUp:
      mouse_ = e.position;
      if (valid(e.id)) {
        buttons_[e.id].up = true;
        buttons_[e.id].held = false;
      }
      return true;
    case K::MouseWheel:
      scroll_ += e.scroll;
      return true;
    case K::FingerDown: {
      Touch* t = find(e.id);
      // A finger lifted and put down again before a frame ran: its end is shown first.
      if (t != nullptr && t->phase == TouchPhase::Ended) return false;
      if (t == nullptr) {
        touches_.push_back(Touch{e.id, TouchPhase::Began, e.position, glm::vec2(0.0f)});
      } else {
        t->phase = TouchPhase::Began;
        t->position = e.position;
      }
      return true;
    }
    case K::FingerMove: {
      Touch* t = find(e.id);
      // A move or lift of an unknown finger is used up, since refusing it would block the queue
      // forever.
      if (t == nullptr) return true;
      if (t->phase == TouchPhase::Ended) return false;
      // Several moves in one frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // Began survives a move in the same frame, so the game still sees the touch start.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    }
    case K::FingerUp: {
      Touch* t = find(e.id);
      if (t == nullptr) return true;
      // The frame that shows Began must come before the one that shows Ended.
      if (t->phase == TouchPhase::Began) return false;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Ended;
      return true;
    }
  }
  return true;
}

namespace {

RuntimePlatform gPlatform = RuntimePlatform::Desktop;
bool gSimulateMouse = true;

InputState* state() {
  Engine* e = Engine::currentOrNull();
  return e ? &e->service<InputState>() : nullptr;
}

}  // namespace

namespace Input {

int touchCount() {
  InputState* s = state();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch GetTouch(int index) {
  InputState* s = state();
  // The default touch reads as finger 0 in phase Began, so check touchCount() first.
  if (s == nullptr || index < 0 || index >= static_cast<int>(s->touches().size())) return {};
  return s->touches()[static_cast<size_t>(index)];
}

glm::vec3 mousePosition() {
  InputState* s = state();
  return s ? glm::vec3(s->mousePosition(), 0.0f) : glm::vec3(0.0f);
}

bool GetMouseButtonDown(int button) {
  InputState* s = state();
  return s && s->mouseDown(button);
}

bool GetMouseButton(int button) {
  InputState* s = state();
  return s && s->mouseHeld(button);
}

bool GetMouseButtonUp(int button) {
  InputState* s = state();
  return s && s->mouseUp(button);
}

glm::vec2 mouseScrollDelta() {
  InputState* s = state();
  return s ? s->mouseScrollDelta() : glm::vec2(0.0f);
}

void pushEvent(const InputEvent& e) {
  if (InputState* s = state()) s->push(e);
}

RuntimePlatform platform() {
  return gPlatform;
}

void setPlatform(RuntimePlatform p) {
  gPlatform = p;
}

bool simulateMouseWithTouches() {
  return gSimulateMouse;
}

void setSimulateMouseWithTouches(bool on) {
  gSimulateMouse = on;
}

bool isPhone() {
  return gPlatform == RuntimePlatform::Android || gPlatform == RuntimePlatform::IPhonePlayer;
}

// Names match exactly, case included; out is left untouched on failure.
bool platformFromName(const std::string& name, RuntimePlatform& out) {
  if (name == "desktop")
    out = RuntimePlatform::Desktop;
  else if (name == "android")
    out = RuntimePlatform::Android;
  else if (name == "iphone")
    out = RuntimePlatform::IPhonePlayer;
  else
    return false;
  return true;
}

}  // namespace Input

}  // namespace tess
