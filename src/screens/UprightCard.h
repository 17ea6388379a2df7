// The card a phone held sideways shows: the game plays upright, so on a touch platform whose
// screen is wider than tall a calm card over the whole screen asks the player to turn the phone
// (in the game's language), takes every touch, and the game pauses behind it. A level pauses as
// its own pause button pauses it (so, upright again, the player resumes it herself, from its pause
// screen); any other screen stands still (game time and music) until the phone is upright again.
//
// The card is built in code ("UprightCard" with "Panel", "Panel/Phone", "Panel/Title" and
// "Panel/Text"; texts "Upright.Title" and "Upright.Text") on its own canvas, laid out for a
// landscape screen, above every other screen; it is built again when a scene load takes it away.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;

class UprightCard : public EngineService {
 public:
  // Above every screen of the game, the policy panel included.
  static constexpr int SORTING_ORDER = 32500;

  explicit UprightCard(Engine& engine);
  ~UprightCard() override;
  UprightCard(const UprightCard&) = delete;
  UprightCard& operator=(const UprightCard&) = delete;

  // A phone held sideways: a touch platform and a screen wider than tall.
  static bool sideways();
  // The card is on the screen.
  bool shown() const;

 private:
  void onFrame();
  void show();
  void hide();
  static GameObject* build();

  Engine& engine_;
  int hook_ = 0;
  bool active_ = false;
  Handle<GameObject> card_;
  // What the card paused on a screen other than a level, given back when it goes.
  bool pausedFrontEnd_ = false;
  float timeScale_ = 1.0f;
};

}  // namespace tess
