/*
 * Counts a run's result up in front of the player, stores it and shares a picture of it. Compute()
 * prepares the labels through open() and starts coScore(), which counts the hearts; outside the
 * ending that already leads to finish(), while the ending goes on through coScoreCompleted().
 * storeEndingResult() can work out and save the ending's score beforehand, and _resultStored then
 * keeps the tally from writing it again. Both ways must follow the same formula, or the score
 * shown would differ from the one saved. Sharing runs separately, started by its button.
 */
#include "screens/ComputeScore.h"

#include <algorithm>
#include <cmath>

#include "core/Album.h"
#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AchievementManager.h"
#include "screens/ScreenUi.h"

namespace tess {

using ScreenUi::coOver;
using ScreenUi::setActive;
using ScreenUi::setText;
using ScreenUi::text;

namespace {

// a(1 - f) + b f, the fraction dropped.
int lerpInt(float a, float b, float f) {
  // The cast drops the fraction, so the number counts in whole points: from 0 to 1500 at f = 0.5
  // it shows 750.
  return static_cast<int>(a * (1.0f - f) + b * f);
}

GameObject* objectOf(const Handle<Button>& button) {
  Button* b = button.get();
  return b != nullptr ? &b->gameObject() : nullptr;
}

void grade(AchievementType type, int value) {
  AchievementManager::current().SetAchievement(type, value);
}

}  // namespace

// The fraction is dropped, not rounded: 0.999 gives 99, so 100 is kept for a goal fully reached.
int ComputeScore::percentOf(float x) {
  return static_cast<int>(x * 100.0f);
}

// With 10 hearts, 1 reward, 100 taps and 1000 s against a total of 1000 s, the hearts give 300 x
// (10 - 3 - 3) = 1200. Completion and taps make that 1200 + 6500 - 1000 = 6700, and the time adds
// (1250 - 1000) x 5 = 1250, in all 7950. Past 1.25 times the total duration the time part turns
// negative and costs points. The limits at zero after the taps and after the time match the steps
// of coScoreCompleted().
int ComputeScore::endingScore(int hp, int rewardCount, int tap, float timeSpend,
                              float totalGameDuration) {
  const int hearts = HEART_POINTS * std::max(0, hp - 3 - 3 * rewardCount);
  const int afterTaps = std::max(hearts + COMPLETION_POINTS - TAP_PENALTY * tap, 0);
  const int timeBonus = static_cast<int>((totalGameDuration * 1.25f - timeSpend) * TIME_POINTS);
  return std::max(afterTaps + timeBonus, 0);
}

// A star counts only when fully earned: 4500 / 7000 x 5 = 3.2 gives 3. The clamp is needed because
// a score can exceed maxScore.
int ComputeScore::starCount(int score) {
  const int count =
      static_cast<int>(static_cast<float>(score) / static_cast<float>(maxScore) * 5.0f);
  return std::clamp(count, 0, 5);
}

void ComputeScore::Awake() {
  self = handle<ComputeScore>();
}

void ComputeScore::Start() {
  open();
}

void ComputeScore::OnDestroy() {
  // Clears the shared handle only while it still points here, so a newer tally that has taken it
  // over keeps it.
  if (self.get() == this) self.reset();
}

void ComputeScore::open() {
  // The game-over screen may start the tally from its own Start, before this one's has run.
  if (_opened) return;
  _opened = true;
  GlobalObject* game = GlobalObject::Instance();
  setText(tGameCenter, text("Ranking"));
  setText(tShare, text("Share"));
  // The places are read before layOutButtons() moves anything, and only once, because _opened
  // blocks a second pass.
  _sharePosition = ScreenUi::localPosition(objectOf(btnShare));
  _gameCenterPosition = ScreenUi::localPosition(objectOf(btnGameCenter));
  layOutButtons();
  cachedCompletion = isEnd ? 1.0f : game->getCompletion();
  showCompletion();
  showTaps(game->tap);
  showScore(0);
  UpdateUI();
  showTime(game->timeSpend);
  setActive(tTimeLeft, isEnd);
  setActive(tAssist, game->runAssisted());
  if (game->runAssisted())
    setText(tAssist,
            ScreenUi::withValue(text("Tally.Assisted"), "{n}", std::to_string(game->runGameSpeed)));
  ScreenUi::onClick(btnShare, [this] {
    GlobalObject::Instance()->PlayEffect("Pencil1", 0.5f);
    StartCoroutine(ShareScreenShot(0));
  });
  ScreenUi::onClick(btnGameCenter, [] {
    GlobalObject* g = GlobalObject::Instance();
    g->PlayEffect("Pencil1", 1.0f);
    g->nShowLeaderboard();
  });
}

void ComputeScore::layOutButtons() {
  GlobalObject* game = GlobalObject::Instance();
  const bool share = game->nIsFeatrueEnable("share");
  const bool leaderboard = game->nIsFeatrueEnable("leaderboard");
  // Laid out from the places the scene gave, so a second layout after sharing lands the same.
  const glm::vec3 middle = (_sharePosition + _gameCenterPosition) * 0.5f;
  // A button shown alone goes to the point halfway between the two places; with both shown, each
  // keeps its own.
  ScreenUi::setLocalPosition(objectOf(btnShare), share && !leaderboard ? middle : _sharePosition);
  ScreenUi::setLocalPosition(objectOf(btnGameCenter),
                             leaderboard && !share ? middle : _gameCenterPosition);
  setActive(btnShare, share);
  setActive(btnGameCenter, leaderboard);
}

void ComputeScore::showScore(int value) {
  setText(tScore, text("Score") + " : " + std::to_string(value));
}

void ComputeScore::showTaps(int value) {
  setText(tTap, text("Tap") + " : " + std::to_string(value));
}

void ComputeScore::showTime(float seconds) {
  setText(tTimeLeft, text("Time") + " : " + GlobalObject::stringFromSeconds(seconds));
}

void ComputeScore::showCompletion() {
  setText(tCompletion,
          text("Completion") + " : " + std::to_string(percentOf(cachedCompletion)) + "%");
}

void ComputeScore::playSound() {
  if (AudioSource* s = audioCompute.get()) s->Play();
}

void ComputeScore::stopSound() {
  if (AudioSource* s = audioCompute.get()) s->Stop();
}

void ComputeScore::Compute(bool) {
  open();
  setActive(scorePanel, true);
  StartCoroutine(coScore());
}

void ComputeScore::UpdateUI() {
  setText(tHp, "X " + std::to_string(GlobalObject::Instance()->hp));
}

void ComputeScore::ShareOnly() {
  open();
  // Ends with the same "Share" flag and "OnScoreComputed" message as finish(), so whatever waits
  // for the result need not know that nothing was counted.
  UIFadeOut(heartGroup.get());
  if (Text* t = tTap.get()) StartCoroutine(coTextFadeOut(t->handle<Text>()));
  if (auto* animator = GetComponent<Animator>()) animator->SetBool("Share", true);
  gameObject().SendMessage("OnScoreComputed");
}

void ComputeScore::finish(int reported, int starsShown) {
  // A counting step ends a frame short of its target; the result shows the score itself.
  showScore(reported);
  // When storeEndingResult() has run, the score is already saved and reported, and a second report
  // is skipped.
  if (!_resultStored) ReportScore(reported);
  Trace::emit("tally", {{"score", reported}, {"stars", starsShown}, {"is_end", isEnd}});
  if (auto* animator = GetComponent<Animator>()) animator->SetBool("Share", true);
  gameObject().SendMessage("OnScoreComputed");
}

Routine ComputeScore::coScore() {
  GlobalObject* game = GlobalObject::Instance();
  const int h = game->hp;
  const int start = 0;
  // The first three hearts earn nothing, nor do three more for each reward: 8 hearts and 1 reward
  // give 300 x (8 - 3 - 3) = 600. With fewer hearts than that the target is 0, not negative.
  const int target = HEART_POINTS * std::max(0, h - 3 - 3 * game->rewardCount);
  _score = target;
  // Without hearts there is nothing to count down, so the sound and the half second are skipped.
  if (h >= 1) {
    playSound();
    const ScreenUi::OverStep countHearts = [this, h, target](float f) {
      showScore(lerpInt(static_cast<float>(start), static_cast<float>(target), f));
      setText(tHp, "X " + std::to_string(static_cast<int>(static_cast<float>(h) * (1.0f - f))));
    };
    co_await coOver(0.5f, countHearts);
    stopSound();
  }
  UIFadeOut(heartGroup.get());

  if (!_resultStored) storeBestProgress(isEnd ? 100.0f : game->getCompletion() * 100.0f);

  // Outside the ending the tally stops at the hearts: the target is the final score and no stars
  // are given.
  if (!isEnd) {
    setActive(tTap, false);
    finish(target, 0);
    co_return;
  }
  co_await coScoreCompleted(target);
}

void ComputeScore::storeBestProgress(float progress) {
  PreferenceStore& prefs = PreferenceStore::instance();
  // Only a higher percent is written, so a worse run never lowers the stored progress. The
  // fraction is dropped on storing: 57.4 is kept as 57.
  if (progress > static_cast<float>(prefs.GetInt("BestProgress"))) {
    prefs.SetInt("BestProgress", static_cast<int>(progress));
    log("New BestProgress: ", static_cast<int>(progress));
  }
}

void ComputeScore::gradeEndingStart() {
  GlobalObject* game = GlobalObject::Instance();
  // Both grades move in tenths: 5 hearts give 50 percent and 10 or more give 100; 5 hints leave 50
  // percent and 10 or more leave 0.
  grade(AchievementType::ACH_INGOING,
        percentOf(std::min(static_cast<float>(game->hp) / 10.0f, 1.0f)));
  grade(AchievementType::ACH_NOHINT,
        game->hintCount == 0
            ? 100
            : percentOf(1.0f - std::min(static_cast<float>(game->hintCount) / 10.0f, 1.0f)));
}

void ComputeScore::gradeEndingTaps() {
  GlobalObject* game = GlobalObject::Instance();
  // The added second keeps the divisions below from meeting a zero time. The tap count has no such
  // guard, so callers must check that it is at least 1. For 1199 s the three time goals give 100,
  // 75 and 30 percent, and for 600 taps the goal of 300 gives 50.
  const float seconds = game->timeSpend + 1.0f;
  const float taps = static_cast<float>(game->tap);
  grade(AchievementType::ACH_THESTORYENDING, percentOf(1.0f));
  grade(AchievementType::ACH_HANDYWITHFACILITY,
        percentOf(std::max((20.0f - static_cast<float>(game->deadCount)) / 20.0f, 0.0f)));
  grade(AchievementType::ACH_BOUNDLESSRECALL, percentOf(std::min(1800.0f / seconds, 1.0f)));
  grade(AchievementType::ACH_INTERMITTENTREPLAY, percentOf(std::min(900.0f / seconds, 1.0f)));
  grade(AchievementType::ACH_FLASHMEMORY, percentOf(std::min(360.0f / seconds, 1.0f)));
  grade(AchievementType::ACH_HURRYSCURRY, percentOf(std::min(500.0f / taps, 1.0f)));
  grade(AchievementType::ACH_SWIFTHANDED, percentOf(std::min(300.0f / taps, 1.0f)));
  grade(AchievementType::ACH_SKILLFULLYPERFORMED, percentOf(std::min(180.0f / taps, 1.0f)));
}

int ComputeScore::storeEndingResult() {
  GlobalObject* game = GlobalObject::Instance();
  const int result = endingScore(game->hp, game->rewardCount, game->tap, game->timeSpend,
                                 game->totalGameDuration());
  storeBestProgress(100.0f);
  gradeEndingStart();
  // The tally grades these only when the run counted a tap.
  if (game->tap >= 1) gradeEndingTaps();
  ReportScore(result);
  // Set after the writes above; from here on coScore(), coScoreCompleted() and finish() skip their
  // own storing and grading.
  _resultStored = true;
  return result;
}

Routine ComputeScore::coScoreCompleted(int targetTotalScore) {
  GlobalObject* game = GlobalObject::Instance();
  // In each step _score takes the step's target before the count starts, while `from` keeps the
  // old value. The counting steps read _score as they run, so it must not change until the count
  // is over.
  _score = targetTotalScore;
  if (!_resultStored) gradeEndingStart();
  co_await WaitForSeconds(1.0f);

  // Completion.
  cachedCompletion = 1.0f;
  int from = _score;
  _score += COMPLETION_POINTS;
  playSound();
  const ScreenUi::OverStep countCompletion = [this, from](float f) {
    showScore(lerpInt(static_cast<float>(from), static_cast<float>(_score), f));
  };
  co_await coOver(1.0f, countCompletion);
  stopSound();
  co_await WaitForSeconds(1.0f);

  // Taps.
  const int tap = game->tap;
  from = _score;
  // 120 taps take off 1200 points, but the score stops at zero.
  _score = std::max(_score - TAP_PENALTY * tap, 0);
  if (tap >= 1) {
    playSound();
    const ScreenUi::OverStep countTaps = [this, from, tap](float f) {
      showScore(lerpInt(static_cast<float>(from), static_cast<float>(_score), f));
      showTaps(static_cast<int>(static_cast<float>(tap) * (1.0f - f)));
    };
    co_await coOver(1.0f, countTaps);
    // Stays inside the tap check because the grading divides by the tap count.
    if (!_resultStored) gradeEndingTaps();
    showTaps(0);
    stopSound();
  }
  if (Text* t = tTap.get()) StartCoroutine(coTextFadeOut(t->handle<Text>()));

  // Time.
  const float spent = game->timeSpend;
  from = _score;
  // The limit at zero matters here because a slow run makes the time part negative.
  _score = std::max(
      _score + static_cast<int>((game->totalGameDuration() * 1.25f - spent) * TIME_POINTS), 0);
  co_await WaitForSeconds(1.0f);
  playSound();
  const ScreenUi::OverStep countTime = [this, from, spent](float f) {
    showScore(lerpInt(static_cast<float>(from), static_cast<float>(_score), f));
    showTime(spent * (1.0f - f));
  };
  co_await coOver(0.5f, countTime);
  // The last counting step may leave some time on the label, so the zero is written out.
  setText(tTimeLeft, text("Time") + " : 0:0");
  stopSound();
  if (Text* t = tTimeLeft.get()) StartCoroutine(coTextFadeOut(t->handle<Text>()));
  co_await WaitForSeconds(1.0f);

  // Stars.
  setActive(stars, true);
  const int count = starCount(_score);
  for (int i = 0; i < 5; ++i) {
    // The scene may list fewer than five stars. The wait runs for each of the five places, lit or
    // not, so this step lasts 1.25 s whatever the score.
    if (i < static_cast<int>(starList.size())) setActive(starList[i], i < count);
    co_await WaitForSeconds(0.25f);
  }
  finish(_score, count);
}

void ComputeScore::ReportScore(int targetTotalScore) {
  const int s = targetTotalScore;
  PreferenceStore& prefs = PreferenceStore::instance();
  // The two bests have separate keys and rise only when beaten. A full-speed score goes to the
  // host even when it is no new best.
  if (GlobalObject::Instance()->runAssisted()) {
    if (prefs.GetInt(Album::ASSISTED_BEST_KEY) < s) prefs.SetInt(Album::ASSISTED_BEST_KEY, s);
  } else {
    if (prefs.GetInt("Best") < s) prefs.SetInt("Best", s);
    GlobalObject::Instance()->nReportScore(s);
  }
  // These grades are given to assisted runs as well. A score of 4000 gives 100, 80 and 57 percent.
  const float score = static_cast<float>(s);
  grade(AchievementType::ACH_ORIENTATION, percentOf(std::min(score / 3000.0f, 1.0f)));
  grade(AchievementType::ACH_PERSISTENTEFFORTS, percentOf(std::min(score / 5000.0f, 1.0f)));
  grade(AchievementType::ACH_THECREAMOFTHECROP,
        percentOf(std::min(score / static_cast<float>(maxScore), 1.0f)));
}

std::string ComputeScore::GetDefaultFilePath() {
  return Application::persistentDataPath() + "/";
}

bool ComputeScore::IsFileExist(const std::string& name) {
  return IsFileExistByPath(GetDefaultFilePath() + name);
}

bool ComputeScore::IsFileExistByPath(const std::string& path) {
  return Application::fileExists(path);
}

std::string ComputeScore::shareCode() const {
  GlobalObject* game = GlobalObject::Instance();
  const std::string title = text("GameOver.Title");
  const std::string message =
      text("Completion") + ":" + std::to_string(percentOf(cachedCompletion)) + "% —" + title + " ";
  // The store link holds for every platform but Android, where the game's language picks one of
  // two others.
  std::string link = shareLinkStore;
  if (Input::platform() == RuntimePlatform::Android)
    link = game->isSimpleChinese() ? shareLinkAndroidChina : shareLinkAndroid;
  return title + "|" + message + "|" + GetDefaultFilePath() + STATISTIC_SCREENSHOT + "|" + link +
         "|2";
}

Routine ComputeScore::ShareScreenShot(int) {
  const RuntimePlatform platform = Input::platform();
  // Away from the two phone platforms nothing is captured or shared; the routine just waits a
  // frame and leaves the buttons alone.
  if (platform != RuntimePlatform::Android && platform != RuntimePlatform::IPhonePlayer) {
    co_await WaitForNextFrame();
    co_return;
  }
  GlobalObject* game = GlobalObject::Instance();
  // The buttons go and the code image comes before the capture, so the picture shows the code and
  // not the buttons.
  setActive(btnShare, false);
  setActive(btnGameCenter, false);
  if (game->nIsFeatrueEnable("qrcode")) {
    if (game->isSimpleChinese())
      setActive(qrCode_cn, true);
    else
      setActive(qrCode_en, true);
  }
  gameObject().SendMessage("TakeSnapshotBegan");
  Application::CaptureScreenshot(STATISTIC_SCREENSHOT);
  // A file already there may come from an earlier share, so finding it does not prove that the new
  // picture is written; a fixed three seconds are waited instead. Otherwise the file's appearance
  // ends the wait, checked once a second.
  if (IsFileExist(STATISTIC_SCREENSHOT)) {
    co_await WaitForSeconds(3.0f);
  } else {
    do {
      co_await WaitForSeconds(1.0f);
    } while (!IsFileExist(STATISTIC_SCREENSHOT));
  }
  gameObject().SendMessage("TakeSnapshotEnd");
  GlobalObject::Instance()->nShareContent(shareCode());
  // Both codes are hidden without asking which was shown, and layOutButtons() brings back just the
  // buttons whose features are on.
  setActive(qrCode_cn, false);
  setActive(qrCode_en, false);
  layOutButtons();
  co_await WaitForNextFrame();
}

void ComputeScore::UIFadeOut(GameObject* obj) {
  // A hidden group is left as it is. In a visible one each image and text gets its own fade, and
  // they run side by side.
  if (obj == nullptr || !obj->activeInHierarchy()) return;
  for (Image* image : obj->GetComponentsInChildren<Image>(false))
    StartCoroutine(coSpriteFadeOut(image->handle<Image>()));
  for (Text* label : obj->GetComponentsInChildren<Text>(false))
    StartCoroutine(coTextFadeOut(label->handle<Text>()));
}

namespace {

// From half-transparent black to clear over one second, whatever the colour was.
Routine fadeToClear(Handle<Graphic> graphic) {
  const ScreenUi::OverStep fade = [graphic](float t) {
    // The handle is looked up on each step because the graphic can be destroyed during the fade.
    if (Graphic* g = graphic.get()) g->color = Color(0.0f, 0.0f, 0.0f, 0.5f - 0.5f * t);
  };
  co_await coOver(1.0f, fade);
  // Sets full transparency outright, since the last step can stop just short of it and leave a
  // faint shade.
  if (Graphic* g = graphic.get()) g->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

Routine ComputeScore::coSpriteFadeOut(Handle<Image> image) {
  co_await fadeToClear(image);
}

Routine ComputeScore::coTextFadeOut(Handle<Text> label) {
  co_await fadeToClear(label);
}

}  // namespace tess
