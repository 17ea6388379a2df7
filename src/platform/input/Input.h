// Touch and mouse input. The window (or a test, or the automation script) pushes raw events in
// screen pixels, origin bottom-left; they are queued and applied at the input step of the next
// frame, so every component sees the same touches and buttons for the whole frame.
//
// Frame rules: a finger that went down is Began in its first frame, then Stationary or Moved while
// held; a finger that went up is Ended for exactly one frame and then gone. A finger that goes down
// and up before a frame ran still shows Began for one frame and Ended the next. A mouse button is
// "down" in the frame it went down, "held" until it goes up, "up" in the frame it went up. The
// mouse wheel's turns of a frame add up to that frame's scroll and read zero in the next one.
//
// Touches also work the left mouse button (unless switched off): the first finger down, while no
// other finger does, presses it, moves it and releases it. So a touch screen plays on the desktop,
// where the game reads the mouse, and phones, which read fingers, see the same taps.
#pragma once

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace tess {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
};

// The device family the game runs on: phones read touches, the desktop reads the mouse.
enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

struct InputEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, FingerDown, FingerMove, FingerUp, MouseWheel };
  Kind kind = Kind::MouseMove;
  int id = 0;  // the mouse button (0 left, 1 right, 2 middle) or the finger
  glm::vec2 position{0.0f};
  // MouseWheel only: the notches turned (fractions from smooth wheels and touch pads); y > 0
  // turns away from the player (to see what is above), x > 0 to the right.
  glm::vec2 scroll{0.0f};
};

// The input of one engine: queued events and the state of the current frame.
class InputState : public EngineService {
 public:
  static constexpr int mouseButtons = 3;

  explicit InputState(Engine& engine);
  ~InputState() override;

  void push(const InputEvent& e) { queue_.push_back(e); }
  // The input step: the previous frame's ended touches go, held ones turn stationary, then the
  // queued events apply.
  void beginFrame();

  const std::vector<Touch>& touches() const { return touches_; }
  glm::vec2 mousePosition() const { return mouse_; }
  bool mouseDown(int b) const { return valid(b) && buttons_[b].down; }
  bool mouseHeld(int b) const { return valid(b) && buttons_[b].held; }
  bool mouseUp(int b) const { return valid(b) && buttons_[b].up; }
  glm::vec2 mouseScrollDelta() const { return scroll_; }

 private:
  struct Button {
    bool down = false, held = false, up = false;
  };
  static bool valid(int b) { return b >= 0 && b < mouseButtons; }
  Touch* find(int fingerId);
  // False when the event must wait for the next frame (a finger lifted in the frame it began).
  bool apply(const InputEvent& e);
  // The left mouse button following the finger that works it.
  void simulateMouse(const InputEvent& e);

  Engine& engine_;
  int hook_ = 0;
  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  std::array<Button, mouseButtons> buttons_{};
  glm::vec2 mouse_{0.0f};
  glm::vec2 scroll_{0.0f};
  std::optional<int> mouseFinger_;  // the finger working the mouse button
};

namespace Input {

// The current engine's touches this frame, in the order the fingers went down.
int touchCount();
// Touch i (0 <= i < touchCount()); an out-of-range index gives a default touch.
Touch GetTouch(int index);
// The mouse position in screen pixels, z = 0.
glm::vec3 mousePosition();
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
// The wheel's turns of this frame (see InputEvent::scroll); zero when it did not turn.
glm::vec2 mouseScrollDelta();

// Queues a raw event for the next frame of the current engine (dropped when there is none).
void pushEvent(const InputEvent& e);

// The run-time platform of the process (Desktop unless set).
RuntimePlatform platform();
void setPlatform(RuntimePlatform p);
bool isPhone();
// Whether touches work the left mouse button (on unless switched off; process-wide).
bool simulateMouseWithTouches();
void setSimulateMouseWithTouches(bool on);
// "desktop", "android", "iphone"; false for any other name.
bool platformFromName(const std::string& name, RuntimePlatform& out);

}  // namespace Input

}  // namespace tess
