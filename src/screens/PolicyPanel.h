// The privacy-policy panel of the desktop build: a modal card over the current scene with the
// policy's title, its whole text in a box that scrolls (drag or wheel), and two buttons. The
// desktop host shows it on a first launch (DesktopHost::setPolicyPresenter(
// PolicyPanel::presenter())): Agree hands the consent to the host, which stores it and answers
// the game "onNativePolicyDidAgree"; Decline tells the host, which stores nothing and quits, so
// the next launch asks again. Either one works once, and the panel goes away.
//
// The panel is built in code ("PolicyPanel" with the children "Panel/Title", "Panel/Text" (the
// scroll view) holding "Panel/Text/Content", "Panel/Scroll", "Panel/Decline" and "Panel/Agree"),
// so no scene needs to carry it; its screen-wide backdrop takes every touch beside its controls.
// Texts: "Policy.Title", "Policy.Text", "Policy.Scroll", "Policy.Decline", "Policy.Agree". The
// "Scroll to read it all" line goes once the text has been scrolled to its end (or fits whole).
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class ScrollRect;

class PolicyPanel : public Behaviour {
 public:
  // Above every screen of the game.
  static constexpr int SORTING_ORDER = 32000;

  // Builds the panel in the active scene.
  static GameObject* Show(std::function<void()> agree, std::function<void()> decline);
  // The presenter to install on the desktop host.
  static std::function<void(std::function<void()>, std::function<void()>)> presenter();

  // The buttons: the answer, then the panel is destroyed.
  void OnAgree();
  void OnDecline();

  // Hides the scroll line once the end of the text is in sight.
  void Update() override;

 private:
  void answer(std::function<void()>& chosen);

  std::function<void()> _agree, _decline;
  Handle<ScrollRect> _scroll;
  Handle<GameObject> _scrollLine;
};

}  // namespace tess
