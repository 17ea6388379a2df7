// The player's comfort options for what the interface shows, per engine: larger text (every
// label is drawn up to a quarter larger, as far as its rectangle has room, so nothing leaves its
// place), reduced motion (read by the game's own effects: the wrong-tap feedback and the white
// flash) and a stronger highlight of the controls (each interactable control drawn with a dark
// rim that follows its picture, and darkened while it is held). All are off until the game sets
// them; with all off the interface looks exactly as without them. Vibration (a short buzz on a
// wrong tap and a find, where the device has one) is on unless the player turns it off, and
// never with reduced motion. The drawing reads them every
// frame, so a change shows in the next drawn frame.
#pragma once

#include "platform/engine/Engine.h"

namespace tess {

class ComfortOptions : public EngineService {
 public:
  // How much larger the labels may grow with larger text.
  static constexpr float LARGER_TEXT_SCALE = 1.25f;

  ComfortOptions() = default;
  explicit ComfortOptions(Engine& /*engine*/) {}

  // The options of the current engine; the defaults (all off) when no engine runs.
  static const ComfortOptions& current();
  // The current engine's options, to change them.
  static ComfortOptions& edit();

  bool largerText = false;
  bool reducedMotion = false;
  bool strongHighlight = false;
  bool vibration = true;

  // The factor labels may grow by: LARGER_TEXT_SCALE with larger text, else 1.
  float textScale() const { return largerText ? LARGER_TEXT_SCALE : 1.0f; }
  // Whether the game may vibrate: its own switch, and never with reduced motion.
  bool vibrates() const { return vibration && !reducedMotion; }
};

}  // namespace tess
