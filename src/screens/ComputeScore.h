// The score tally, shared by the result panel of the game-over screen (hearts only) and the
// ending scene (hearts, completion, taps, time, stars and most achievements). It counts the
// numbers in front of the player with a ticking sound, stores "Best" and "BestProgress", reports
// the score to the host's leaderboard and shares a screenshot of the result. When the result is
// ready it raises "Share" on its object's Animator and tells its object "OnScoreComputed";
// around the screenshot it tells it "TakeSnapshotBegan" and "TakeSnapshotEnd".
//
// The scene provides, on the tally's object (the game-over screen's or the ending's), a
// ComputeScore with these references (each may be missing):
//   tCompletion, tTap, tTimeLeft, tScore, tHp   Texts: completion, taps, time, score, hearts
//   heartGroup      the heart counter group (icon and text), faded out after the heart step
//   scorePanel      the score panel, shown when the tally starts
//   stars, starList the star row of the ending and its five stars, left to right
//   btnGameCenter, btnShare   Buttons (their listeners are attached here); tGameCenter, tShare
//   qrCode_cn, qrCode_en      Images of the download codes, shown only in the screenshot
//   isEnd           true on the ending scene
//   audioCompute    the AudioSource of the ticking sound
// and optionally an Animator with the bool "Share" (and "GoHome" on the ending).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class AudioSource;
class Button;
class GameObject;
class Image;
class Text;

class ComputeScore : public Behaviour {
 public:
  static constexpr const char* STATISTIC_SCREENSHOT = "statistic.png";
  // The score that earns all five stars.
  static inline int maxScore = 7000;
  // Points of the ending: per heart above the first three, the completion, per tap, per second
  // under the reference time.
  static constexpr int HEART_POINTS = 300;
  static constexpr int COMPLETION_POINTS = 6500;
  static constexpr int TAP_PENALTY = 10;
  static constexpr float TIME_POINTS = 5.0f;
  // The links of the share code (settings of the build).
  static inline std::string shareLinkAndroidChina = "https://www.orvane.example/tessarine";
  static inline std::string shareLinkAndroid = "https://play.google.com/store/search?q=Orvane";
  static inline std::string shareLinkStore = "https://apps.apple.com/app/id0000000000";

  Handle<Text> tCompletion, tTap, tTimeLeft, tScore, tHp;
  Handle<Text> tAssist;           // says that the run was played with the game speed assist
  Handle<GameObject> heartGroup;  // the heart counter group
  Handle<GameObject> scorePanel;  // shown when the tally starts
  Handle<GameObject> stars;       // the star row of the ending
  std::vector<Handle<GameObject>> starList;  // the five stars
  Handle<Button> btnGameCenter, btnShare;
  Handle<Text> tGameCenter, tShare;
  Handle<Image> qrCode_cn, qrCode_en;
  bool isEnd = false;                // the ending scene's tally
  Handle<AudioSource> audioCompute;  // the ticking sound
  float cachedCompletion = 0.0f;     // completion shown and shared, 0..1

  // The live tally, set on creation.
  static inline Handle<ComputeScore> self;

  // The ending's score, and its stars, from the run's values.
  static int endingScore(int hp, int rewardCount, int tap, float timeSpend,
                         float totalGameDuration);
  static int starCount(int score);
  // The integer part of x x 100.
  static int percentOf(float x);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the score panel and starts the tally (the argument changes nothing).
  void Compute(bool share);
  // The result without a tally: nothing counted, stored or reported.
  void ShareOnly();
  // Heart label after a refill.
  void UpdateUI();
  // Stores a better "Best", reports to the leaderboard and grades the score achievements. The
  // score of an assisted run is kept apart ("Album AssistedBest") and not reported: "Best" and the
  // leaderboard stay the scores of the full-speed game.
  void ReportScore(int targetTotalScore);
  // The ending's whole result, stored as the ending opens (the caller holds the transaction
  // that also forgets the saved run): "BestProgress", "Best", the leaderboard report and every
  // achievement the tally grades. The tally then only shows it, so a quit during it loses
  // nothing. Answers the score.
  int storeEndingResult();
  // Shares a screenshot of the result (the argument changes nothing).
  Routine ShareScreenShot(int platform);
  void UIFadeOut(GameObject* obj);
  Routine coSpriteFadeOut(Handle<Image> image);
  Routine coTextFadeOut(Handle<Text> text);

  // The persistent data folder followed by "/", and whether a file of that name is there.
  static std::string GetDefaultFilePath();
  static bool IsFileExist(const std::string& name);
  static bool IsFileExistByPath(const std::string& path);
  // The share code: title|message|image|link|2.
  std::string shareCode() const;

  Routine coScore();
  Routine coScoreCompleted(int targetTotalScore);

  // The score as the tally shows it now.
  int currentScore() const { return _score; }

 private:
  void open();
  void layOutButtons();
  void showScore(int value);
  void showTaps(int value);
  void showTime(float seconds);
  void showCompletion();
  void playSound();
  void stopSound();
  void finish(int reported, int starsShown);
  // Raises the stored "BestProgress" to this percent when it is higher.
  void storeBestProgress(float progress);
  // The ending's achievements graded before its completion step, and with its tap step.
  void gradeEndingStart();
  void gradeEndingTaps();

  bool _opened = false;
  bool _resultStored = false;  // storeEndingResult ran: the tally writes nothing more
  int _score = 0;
  glm::vec3 _sharePosition{0.0f};  // the buttons' places in the scene
  glm::vec3 _gameCenterPosition{0.0f};
};

}  // namespace tess
