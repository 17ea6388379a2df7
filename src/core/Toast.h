// A short line shown under the in-level display's buttons for a moment and gone by itself, with no
// tap: what the player just found, or what a button will cost. One interface canvas under the
// GlobalObject's object (so a find announced as its level ends stays readable on the next
// screen), made on first use and active only while it shows. It counts real time, so a paused
// level, a slower game speed or a scene load neither shortens nor stretches it; taps go through it.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tess {

class GameObject;
class Text;

class Toast : public Behaviour {
 public:
  static constexpr const char* NAME = "Toast";
  // How long a toast stays, seconds of real time (its fades included).
  static constexpr float SHOWN_SECONDS = 2.0f;
  static constexpr float FADE_SECONDS = 0.2f;
  // Over the screens' canvases, under the wrong-tap outline.
  static constexpr int SORTING_ORDER = 900;

  // Shows the text on the GlobalObject's object, replacing a toast still shown. Does nothing
  // without a game state (a bare test engine).
  static void show(const std::string& text);
  static void show(GameObject& holder, const std::string& text);
  // The toast under the holder while it shows, else nullptr.
  static Toast* shown(GameObject& holder);

  void Update() override;

  // The line it shows.
  std::string text() const;
  float remaining() const { return remaining_; }

 private:
  void paint();
  float remaining_ = 0.0f;
};

}  // namespace tess
