// The start-up screen (scene "Startup"): the studio logo, the privacy-policy consent on a first
// launch, the host's advertising set-up, a short notice, and then the home menu. On a Simplified
// Chinese system the notice is followed by the age-advice page, whose own control enters the game.
//
// The scene provides one object with a GameStartup and these references (each may be missing):
//   logo               the studio logo object
//   tLogo              the Text of the logo ("青柚" or "Orvane")
//   Warning            the notice object shown with the logo
//   Page12plus         the age-advice page object
//   Page12plusCanvas   the canvas object of that page; a button on it calls "EnterGame"
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class GameObject;
class Text;

class GameStartup : public Behaviour {
 public:
  // Seconds of the notice before the home menu, and before the age-advice page.
  static constexpr float WARNING_SECONDS = 2.0f;
  static constexpr float AGE_PAGE_SECONDS = 3.0f;

  Handle<GameObject> logo;              // the studio logo
  Handle<Text> tLogo;                   // text of the logo
  Handle<GameObject> Warning;           // the notice shown with the logo
  Handle<GameObject> Page12plus;        // the age-advice page
  Handle<GameObject> Page12plusCanvas;  // its canvas

  // The live start-up screen; set on creation, cleared when the game is entered.
  static inline Handle<GameStartup> self;

  // The logo text for a language code of the game.
  static std::string logoText(const std::string& languageCode);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Consent given (or not needed): the notice, the advertising set-up, the first interstitial.
  void OnPolicyDidClosed();
  // The host's consent, passed on by the game state object.
  void onNativePolicyDidAgree(const std::string& arg);
  // Leaves for the home menu.
  void EnterGame();

  Routine coShowWarning();
};

}  // namespace tess
