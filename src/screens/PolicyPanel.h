// The privacy-policy panel of the desktop build: a modal panel over the current scene with a
// title, a short text and an "Agree" button. The desktop host shows it on a first launch
// (DesktopHost::setPolicyPresenter(PolicyPanel::presenter())); Agree hands the consent to the host,
// which stores it and answers the game "onNativePolicyDidAgree", and the panel goes away.
//
// The panel is built in code ("PolicyPanel" with the children "Panel/Title", "Panel/Text" and
// "Panel/Agree"), so no scene needs to carry it; its screen-wide backdrop takes every touch
// beside the button while it is shown.
#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace tess {

class GameObject;

class PolicyPanel : public Behaviour {
 public:
  // Above every screen of the game.
  static constexpr int SORTING_ORDER = 32000;

  // Builds the panel in the active scene; Agree calls agree once and removes the panel.
  static GameObject* Show(std::function<void()> agree);
  // The presenter to install on the desktop host.
  static std::function<void(std::function<void()>)> presenter();

  // Agree pressed: the consent, then the panel is destroyed.
  void OnAgree();

 private:
  std::function<void()> _agree;
};

}  // namespace tess
