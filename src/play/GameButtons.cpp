/*
 * Drives the in-level display by changing objects the scene wired in. Start-up sizes the time bar
 * and attaches the button handlers; after that the hearts are polled from the game state every
 * frame, while the tap count changes when UpdateTap is called. Pausing and resuming write the same
 * set of switches with opposite values, and the pause flag lives in GlobalObject, where other code
 * can read it. Scene references are handles looked up at each use, and an empty one is skipped.
 */
#include "play/GameButtons.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "core/PracticeSession.h"
#include "core/Toast.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tess {

void GameButtons::Awake() {
  self = handle<GameButtons>();
}

void GameButtons::Start() {
  GameObject* bar = progress.get();
  if (bar != nullptr) {
    if (auto* rect = bar->GetComponent<RectTransform>()) {
      // Keeps the bar as wide as the screen in a view 758 units tall: 1920 by 1080 gives 758 /
      // 1080 x 1920, about 1348 units.
      const float width = PROGRESS_WIDTH_UNITS / static_cast<float>(Screen::height()) *
                          static_cast<float>(Screen::width());
      rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    }
  }
  if (GameObject* overlay = whiteScreen.get()) {
    // The overlay is painted opaque black whatever its name says. Pausing later changes only
    // whether it catches touches, not its colour.
    if (auto* image = overlay->GetComponent<Image>()) image->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
  }
  UpdateTap(GlobalObject::Instance()->tap);
  showHearts(GlobalObject::Instance()->hp);

  pauseAction = [this] { OnGamePaused(); };
  resumeAction = [this] { OnGameResumed(); };
  homeAction = [this] { OnHomeClicked(); };
  // Each listener holds its own copy of the action, so assigning pauseAction, resumeAction or
  // homeAction after start-up does not change what the buttons do.
  const auto bind = [](const Handle<Button>& button, const std::function<void()>& action) {
    if (Button* b = button.get()) b->onClick.AddListener([action](const Value&) { action(); });
  };
  bind(PauseButton, pauseAction);
  bind(ResumeButton, resumeAction);
  bind(HomeButton, homeAction);

  if (bar != nullptr) {
    bar->transform().setLocalScale(glm::vec3(1.0f));
    bar->SetActive(false);
  }
}

void GameButtons::Update() {
  const int hp = GlobalObject::Instance()->hp;
  // The label is rewritten only when the count differs from the one last shown, so code that
  // changes hp need not tell the display.
  if (hp != shownHp_) showHearts(hp);
}

void GameButtons::showHearts(int hp) {
  shownHp_ = hp;
  if (Text* label = hpText.get()) label->text = std::to_string(hp);
}

void GameButtons::UpdateTap(int tap) {
  if (Text* label = tapText.get()) label->text = tr("Tap") + " : " + std::to_string(tap);
}

void GameButtons::PauseSwitch() {
  // The shared flag decides, so the switch also works when the level was paused by the button.
  if (GlobalObject::Instance()->isPaused) {
    OnGameResumed();
  } else {
    OnGamePaused();
  }
}

void GameButtons::OnGamePaused() {
  GlobalObject* g = GlobalObject::Instance();
  g->isPaused = true;
  g->pauseBGM();
  g->pauseEffect();
  Time::setTimeScale(0.0f);
  setBlur(PAUSE_BLUR_SIZE, PAUSE_BLUR_ITERATIONS);
  show(ResumeButton, true);
  setListenerEnabled(false);
  // Only the overlay's raycast target changes here; the resume button, shown just above, is the
  // one of the three left visible.
  setTouchBlocking(true);
  show(PauseButton, false);
  show(HomeButton, false);
  g->nShowInterstitial(PAUSE_INTERSTITIAL);
}

// Puts back fixed resting values (time scale 1, blur size 0 with 1 iteration), not values
// remembered from the pause.
void GameButtons::OnGameResumed() {
  GlobalObject* g = GlobalObject::Instance();
  g->isPaused = false;
  g->resumeBGM();
  g->resumeEffect();
  Time::setTimeScale(1.0f);
  setListenerEnabled(true);
  setBlur(0.0f, 1);
  show(ResumeButton, false);
  setTouchBlocking(false);
  show(PauseButton, true);
  show(HomeButton, true);
}

void GameButtons::gotoHome() {
  GlobalObject::Instance()->GameOverWithType(0);
  // The time scale is global and would outlive this scene, so it is set to 1 on leaving.
  Time::setTimeScale(1.0f);
}

void GameButtons::OnHomeClicked() {
  if (PracticeSession::practising() || homeWarningShown()) {
    // Disarmed before leaving, so that any further tap would need a new warning, except in
    // practice.
    homeArmedUntil_ = -1.0f;
    gotoHome();
    return;
  }
  // Measured in real time because a pause stops the game clock: a warning raised just before a
  // pause still runs out during it.
  homeArmedUntil_ = Time::realtimeSinceStartup() + Toast::SHOWN_SECONDS;
  Toast::show(tr("Level.LeaveWarning"));
}

bool GameButtons::homeWarningShown() const {
  // The end is exclusive: a tap at exactly homeArmedUntil_ counts as a first tap and raises the
  // warning again.
  return homeArmedUntil_ >= 0.0f && Time::realtimeSinceStartup() < homeArmedUntil_;
}

void GameButtons::OnGameOver() {
  if (Button* pause = PauseButton.get()) {
    if (auto* picture = pause->gameObject().GetComponent<Image>()) picture->setEnabled(false);
  }
}

void GameButtons::UpdateTextCenterFadeInOut(const std::string& str) {
  GameObject* center = textCenter.get();
  if (center == nullptr) return;
  if (auto* text = center->GetComponent<Text>()) text->text = str;
  StartCoroutine(coTextCenterFadeInOut());
}

// Runs over many frames, so paint looks the text up again each time in case the object went away
// between them. The first pass raises alpha and the second lowers it: 0.1 s into a 0.25 s pass,
// alpha is 0.4 on the way in and 0.6 on the way out.
Routine GameButtons::coTextCenterFadeInOut() {
  GameObject* center = textCenter.get();
  if (center == nullptr) co_return;
  center->SetActive(true);
  const auto paint = [this](float alpha) {
    if (GameObject* c = textCenter.get()) {
      if (auto* text = c->GetComponent<Text>()) text->color = Color(0.0f, 0.0f, 0.0f, alpha);
    }
  };
  paint(0.0f);
  for (int way = 0; way < 2; ++way) {
    float elapsed = 0.0f;
    while (elapsed < TEXT_CENTER_FADE) {
      const float t = std::clamp(elapsed / TEXT_CENTER_FADE, 0.0f, 1.0f);
      paint(way == 0 ? t : 1.0f - t);
      elapsed += Time::deltaTime();
      co_await WaitForNextFrame();
    }
  }
  // The loop stops at the first frame past the fade time without painting it, so the last alpha
  // drawn can still be above 0.
  paint(0.0f);
  if (GameObject* c = textCenter.get()) c->SetActive(false);
}

void GameButtons::setBlur(float size, int iterations) {
  Camera* camera = Camera::main();
  if (camera == nullptr) return;
  if (auto* blur = camera->gameObject().GetComponent<BlurEffect>()) {
    blur->blurSize = size;
    blur->iterations = iterations;
  }
}

// Sound is muted by switching off the listener on the main camera, apart from the separate pausing
// of music and effects.
void GameButtons::setListenerEnabled(bool on) {
  Camera* camera = Camera::main();
  if (camera == nullptr) return;
  if (auto* ear = camera->gameObject().GetComponent<AudioListener>()) ear->setEnabled(on);
}

void GameButtons::setTouchBlocking(bool on) {
  GameObject* overlay = whiteScreen.get();
  if (overlay == nullptr) return;
  if (auto* image = overlay->GetComponent<Image>()) image->raycastTarget = on;
}

void GameButtons::show(const Handle<Button>& button, bool on) {
  if (Button* b = button.get()) b->gameObject().SetActive(on);
}

}  // namespace tess
