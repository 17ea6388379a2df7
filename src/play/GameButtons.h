// The in-level display drawn over every level: the tap counter, the pause, resume and home
// buttons, the full-screen overlay that blocks touches while paused, the time bar and a centre
// text. Level controllers reach it through their _canvas reference; other scenes through `self`.
//
// Pausing stops the game clock (time scale 0), the music and the effects, blurs the picture,
// mutes every sound and asks the host for an interstitial; resuming undoes all of it. The home
// button gives the level up at the cost of a heart, like a failure: its first tap only says so,
// a second tap while that warning shows leaves. Beside the taps it shows the hearts left.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Button;
class Difficulty;
class GameObject;
class Text;

class GameButtons : public Behaviour {
 public:
  // The host's interstitial kind of a paused level.
  static constexpr int PAUSE_INTERSTITIAL = 4;
  // The pause blur, and the blur at rest.
  static constexpr float PAUSE_BLUR_SIZE = 8.0f;
  static constexpr int PAUSE_BLUR_ITERATIONS = 2;
  // The time bar's width over the screen's width, in a 758-unit-tall view.
  static constexpr float PROGRESS_WIDTH_UNITS = 758.0f;
  // One way of the centre text's fade, seconds.
  static constexpr float TEXT_CENTER_FADE = 0.25f;

  // The display of the scene; reads empty once it is gone.
  inline static Handle<GameButtons> self;

  Handle<Button> PauseButton;
  Handle<Button> ResumeButton;
  Handle<Button> HomeButton;
  Handle<Text> tapText;            // the tap counter
  Handle<Text> hpText;             // the hearts left
  Handle<GameObject> progress;     // a time bar (with an image), sized at start-up, then hidden
  Handle<GameObject> textCenter;   // the centre message (with a text)
  Handle<GameObject> whiteScreen;  // full-screen image that blocks touches while paused
  // The three button handlers, added to the buttons at start-up.
  std::function<void()> pauseAction;
  std::function<void()> resumeAction;
  std::function<void()> homeAction;

  void Awake() override;
  void Start() override;
  // Keeps the hearts left up to date (a heart found, a heart lost).
  void Update() override;

  // The tap label: the text of "Tap", " : " and the count.
  void UpdateTap(int tap);
  // The display takes these values without showing them.
  void UpdateRestTime(float /*t*/) {}
  void UpdateProgress(float /*p*/) {}
  // Resumes a paused level, pauses a running one.
  void PauseSwitch();
  void OnGamePaused();
  void OnGameResumed();
  // Gives the level up: a heart is lost and the game-over screen opens.
  void gotoHome();
  // The home button: the first tap warns that leaving costs a heart, a second tap while the
  // warning shows leaves (at once where leaving costs nothing, in practice).
  void OnHomeClicked();
  bool homeWarningShown() const;
  // The pause button's picture goes.
  void OnGameOver();
  // Shows a centre message, faded in and out.
  void UpdateTextCenterFadeInOut(const std::string& str);
  void OnHint() {}
  void ShowDifficult(Difficulty* /*d*/) {}

  Routine coTextCenterFadeInOut();

 private:
  void setBlur(float size, int iterations);
  void setListenerEnabled(bool on);
  void setTouchBlocking(bool on);
  static void show(const Handle<Button>& button, bool on);
  void showHearts(int hp);

  int shownHp_ = -1;
  // Real time until which a home tap leaves; below zero, none does.
  float homeArmedUntil_ = -1.0f;
};

}  // namespace tess
