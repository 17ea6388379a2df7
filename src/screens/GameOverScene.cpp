/*
 * Runs the game-over screen, where gameOverType 0 offers to play on and other values show the
 * result with its tally. Continue and hint act at once or ask the host to spend a coin; the answer
 * comes in through onNativeUseCoinDidCloseMessage. The ComputeScore on the same object calls back
 * with OnScoreComputed and the two snapshot messages. Hearts, hint flags and the current level
 * live in GlobalObject, so they outlast this scene.
 */
#include "screens/GameOverScene.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AchievementManager.h"
#include "screens/ComputeScore.h"
#include "screens/ScreenUi.h"

namespace tess {

using ScreenUi::coOver;
using ScreenUi::setActive;
using ScreenUi::setText;
using ScreenUi::text;

namespace {

float clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Names the drawing scene to play before a level is tried again, so "Bicycle2" leads to
// "DrawTunnel". An empty result means the level loads directly.
std::string GameOverScene::drawingLevelFor(const std::string& sceneName) {
  if (sceneName == "SceneDrag0") return "DrawDrag";
  if (sceneName == "Rain") return "DrawRain";
  if (sceneName == "Bicycle2") return "DrawTunnel";
  if (sceneName == "Bridge") return "DrawStars";
  if (sceneName == "Wash" || sceneName == "Clothing") return "DrawWash";
  if (sceneName == "SceneHands") return "DrawHands";
  return {};
}

void GameOverScene::Awake() {
  self = handle<GameOverScene>();
}

ComputeScore* GameOverScene::tally() const {
  return GetComponent<ComputeScore>();
}

bool GameOverScene::rowHasHint() {
  return GlobalObject::Instance()->generateHint().has_value();
}

void GameOverScene::setFace(int id) {
  if (auto* animator = GetComponent<Animator>()) animator->SetInteger("GameOverId", id);
}

void GameOverScene::Start() {
  GlobalObject* game = GlobalObject::Instance();
  // Registers this screen for the host's answers; OnDestroy withdraws it.
  game->onNative_Gameover = handle<Component>();
  // The banner is shown only when neither the video nor the static placement is ready.
  if (game->nIsFeatrueEnable("ads") && !game->nIsPlacementReady("kGameOver_Video") &&
      !game->nIsPlacementReady("kGameOver_Static"))
    game->nShowMyBanner();
  AchievementManager::current().SetAchievement(AchievementType::ACH_THESTORYENDING,
                                               ComputeScore::percentOf(game->getCompletion()));
  game->isHint = false;
  game->score = 0;

  setText(txtGameOver, text("GameOver.GameOver"));
  setText(txtContinue, text("GameOver.Continue"));
  setText(txtHome, text("GameOver.Home"));
  setText(txtHint, text("GameOver.Hint"));
  setText(txtTitle, "");

  game->nShowInterstitial(3);

  setText(tHeart, text("Get Hearts"));
  setText(tCoinCount, std::to_string(game->nUDGetIntegerForKey("NUDK_COIN")));
  ScreenUi::onClick(btnHeart, [this] { OnHeartClicked(); });
  setActive(btnHeart, game->nIsFeatrueEnable("ads"));

  setActive(btnHint, rowHasHint() && !game->hintHasShown);

  if (game->gameOverType == 0) {
    setActive(gameOverType0, true);
    setActive(gameOverType1, false);
    setActive(gameOverType2, false);
    setFace(0);
  } else {
    setActive(gameOverType0, false);
    setActive(gameOverType2, false);
    setActive(gameOverType1, true);
    // Loaded additively, so this screen and its tally stay alive beneath it.
    if (SceneManager::sceneExists("GameOverEnd"))
      SceneManager::LoadSceneAsync("GameOverEnd", LoadSceneMode::Additive);
    else
      log("GameOverScene: there is no scene \"GameOverEnd\" to show over the result");
    setFace(1);
    if (ComputeScore* t = tally()) t->Compute(true);
  }

  ScreenUi::onClick(btnReplay, [this] { OnReplayClicked(); });
  ScreenUi::onClick(btnScreenHome, [this] { OnHomeClicked(); });
  ScreenUi::onClick(btnContinue, [this] { OnContinueClicked(); });
  if (GameObject* hint = btnHint.get())
    if (auto* button = hint->GetComponent<Button>())
      ScreenUi::onClick(button->handle<Button>(), [this] { OnHint(); });
}

void GameOverScene::OnDestroy() {
  if (GlobalObject* game = GlobalObject::existingInstance()) {
    // Another screen may have registered since, and its registration must stay.
    if (game->onNative_Gameover.get() == this) game->onNative_Gameover.reset();
    // Reset only as the screen goes, because coLoadLevel still reads it to decide where Continue
    // leads.
    game->hintHasShown = false;
  }
  if (self.get() == this) self.reset();
}

void GameOverScene::OnContinueClicked() {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("Pencil1", 1.0f);
  // Hearts left: play on. None left: offer a refill for a coin, answered under "kRewardHP", or go
  // straight to the result where the host has no ads.
  if (game->hp > 0) {
    StartCoroutine(coLoadLevel());
  } else if (game->nIsFeatrueEnable("ads")) {
    game->nAskForUseCoin("kRewardHP", 1, text("Reward HP"), 0);
  } else {
    showResultWithoutTally();
  }
}

void GameOverScene::OnReplayClicked() {
  GlobalObject::Instance()->PlayEffect("Pencil1", 1.0f);
  showResultWithoutTally();
}

void GameOverScene::OnHint() {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("Pencil1", 2.0f);
  game->isHint = true;
  if (!game->nIsFeatrueEnable("ads")) {
    SceneManager::LoadScene("Hint");
    return;
  }
  game->nAskForUseCoin("kRewardHint", 1, text("Reward Hint"), 0);
}

void GameOverScene::OnHeartClicked() {
  GlobalObject::Instance()->nAskForGetCoin("kRewardCoin", 1, text("Reward Coin"), 0);
}

void GameOverScene::OnHomeClicked() {
  GlobalObject* game = GlobalObject::Instance();
  PreferenceStore::instance().DeleteKey("SaveTag");
  game->PlayEffect("Pencil1", 1.0f);
  // coPauseBGM may have left the volume at zero, so the normal level is set before the next scene.
  game->SetBGMVolume(game->bgmVolume);
  game->setCurrentLevelID(0);
  SceneManager::LoadScene("AchievementScene");
}

// The way to the result for a replay, a refused refill, or Continue with no hearts and no ads.
// ShareOnly sends OnScoreComputed itself, so it is called directly only when there is no tally;
// otherwise the title would fade in twice.
void GameOverScene::showResultWithoutTally() {
  setActive(btnHint, false);
  setFace(1);
  if (ComputeScore* t = tally())
    t->ShareOnly();
  else
    OnScoreComputed();  // no tally on this screen: the result is ready at once
}

void GameOverScene::onNativeUseCoinDidCloseMessage(const std::string& answer) {
  // "kRewardHP;yes" becomes the placement "kRewardHP" and true. The match is exact, so any other
  // text after the first semicolon counts as a refusal.
  const auto split = answer.find(';');
  if (split == std::string::npos) {
    log("GameOverScene: a coin answer should read \"placement;result\", got \"", answer, "\"");
    return;
  }
  onNativeUseCoinDidClose(answer.substr(0, split), answer.substr(split + 1) == "yes");
}

void GameOverScene::onNativeUseCoinDidClose(const std::string& placementId, bool rewarded) {
  GlobalObject* game = GlobalObject::Instance();
  if (placementId == "kRewardHint") {
    if (rewarded) SceneManager::LoadScene("Hint");
    return;
  }
  // Answers for other placements, such as "kRewardCoin", change nothing here.
  if (placementId != "kRewardHP") return;
  if (!rewarded) {
    showResultWithoutTally();
    return;
  }
  // Sets the hearts to 3 instead of adding to them. The tally leaves the first three out, so a
  // refill earns no points by itself.
  game->hp = 3;
  game->PlayEffect("AddLife", 0.5f);
  if (ComputeScore* t = ComputeScore::self.get()) t->UpdateUI();
  // The hint is offered if the row has one that has not been shown. If it has been shown, the
  // button hides and the flag is cleared, which also lets coLoadLevel consider a drawing scene
  // again.
  if (!rowHasHint()) {
    setActive(btnHint, false);
  } else if (!game->hintHasShown) {
    setActive(btnHint, true);
  } else {
    game->hintHasShown = false;
    setActive(btnHint, false);
  }
  // Returns to the face with Continue, which now finds hearts and loads the level.
  setFace(0);
}

void GameOverScene::LoadLevel() {
  StartCoroutine(coLoadLevel());
}

Routine GameOverScene::coLoadLevel() {
  GlobalObject* game = GlobalObject::Instance();
  setActive(canvasGameOver, false);
  if (Animator* heroine = awake.get()) heroine->SetBool("Think", true);
  const ScreenUi::OverStep whiten = [this](float f) {
    const float t = clamp01(f);
    // Colour and alpha rise together, from clear at 0 through half-transparent grey at 0.5 to
    // solid white at 1.
    if (Image* white = canvasWhiteScreen.get()) white->color = Color(t, t, t, t);
  };
  co_await coOver(1.0f, whiten);
  // Once the hint has been shown, the level loads directly and the drawing scene is passed over.
  if (game->hintHasShown) {
    game->LoadLevel(game->currentLevelID());
    co_return;
  }
  const int row = game->currentLevelID();
  // A row outside the table gives an empty name, which matches no drawing scene.
  const std::string scene =
      row >= 0 && row < static_cast<int>(game->levels.size()) ? game->levels[row].name : "";
  const std::string drawing = drawingLevelFor(scene);
  if (drawing.empty()) {
    game->LoadLevel(row);
    co_return;
  }
  // Set before the load, so the drawing scene finds it already on.
  if (scene == "SceneDrag0") game->tutorialOn = true;
  game->LoadLevel(drawing);
}

void GameOverScene::OnScoreComputed() {
  StartCoroutine(coGameOverFadeIn());
}

Routine GameOverScene::coGameOverFadeIn() {
  const ScreenUi::OverStep fadeInTitle = [this](float f) {
    if (Text* t = txtGameOver.get()) t->color = Color(0.0f, 0.0f, 0.0f, 0.5f * clamp01(f));
  };
  co_await coOver(1.0f, fadeInTitle);
  // The home button comes only after the title has faded in.
  setActive(btnScreenHome, true);
}

void GameOverScene::TakeSnapshotBegan() {
  if (GameObject* title = Title.get()) {
    GameObject* c = canvas.get();
    // Places the title 25 units short of the canvas width, so a width of 800 gives x = 775; y and
    // z stay as they were.
    const float x = ScreenUi::scaledWidth(c) - 25.0f;
    glm::vec3 p = ScreenUi::localPosition(title);
    p.x = x;
    ScreenUi::setLocalPosition(title, p);
    title->SetActive(true);
  }
  // Hidden so that it stays out of the picture.
  setActive(btnHeart, false);
}

void GameOverScene::TakeSnapshotEnd() {
  setActive(Title, false);
  setActive(btnHeart, GlobalObject::Instance()->nIsFeatrueEnable("heart"));
}

void GameOverScene::PauseBGM() {
  StartCoroutine(coPauseBGM());
}

void GameOverScene::ResumeBGM() {
  StartCoroutine(coResumeBGM());
}

Routine GameOverScene::coPauseBGM() {
  GlobalObject* game = GlobalObject::Instance();
  Animator* animator = GetComponent<Animator>();
  // Holds the animation still while the music fades; its speed returns once the music is paused.
  if (animator != nullptr) animator->speed = 0.0f;
  const ScreenUi::OverStep fadeOut = [game](float f) {
    game->SetBGMVolume((1.0f - f) * game->bgmVolume);
  };
  co_await coOver(0.5f, fadeOut);
  game->SetBGMVolume(0.0f);
  game->pauseBGM();
  // Looked up again, because the component may have gone during the wait.
  if (Animator* a = GetComponent<Animator>()) a->speed = 1.0f;
}

Routine GameOverScene::coResumeBGM() {
  GlobalObject* game = GlobalObject::Instance();
  // Playback resumes before the fade, so that the rising volume is heard.
  game->resumeBGM();
  const ScreenUi::OverStep fadeIn = [game](float f) { game->SetBGMVolume(f * game->bgmVolume); };
  co_await coOver(0.5f, fadeIn);
  game->SetBGMVolume(game->bgmVolume);
}

}  // namespace tess
