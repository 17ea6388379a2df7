// The home menu (scene "HomeScene"): every opening resets the run counters and deals a fresh run
// of hidden collectibles, shows the best score, the average difficulty as stars and the host's
// coin balance, and offers play, resume, the tutorial and music switches, volume settings,
// achievements, the host's pages, coins and quit.
//
// The scene provides one object with a MenuButtons and these references (each may be missing;
// a missing one is passed over):
//   PlayButton, TutorialButton, MoreButton, AboutMeButton, SettingButton, MusicButton,
//   ExitButton, AchievementButton, Heart     Buttons; the menu attaches their listeners itself,
//                                            so the scene binds no onClick to these operations
//   tutorialOff, tutorialOn, musicOff, musicOn   sprite names of the two switches' images (the
//                                            Image on TutorialButton / MusicButton)
//   Title, Tutorial, More, AboutMe, Like, Play, textExit, textAchievement, textDifficulty,
//   textBest, textVersion, tHeart, tCoinCount    Texts
//   LoadPage                                 the resume page (a LoadPage); its OK and Cancel
//                                            buttons bind "OnContinueClicked" / "OnRestartClicked",
//                                            its second face's "OnKeepSavedRunClicked" /
//                                            "OnDiscardSavedRunClicked"
//   starList                                 the difficulty star objects, left to right
//   notice, tNotice                          a short notice (its object and Text), shown for a
//                                            few seconds when the host shows no page for About,
//                                            More or Rate (the desktop host opens nothing), and
//                                            once a launch when progress cannot be saved now
// The like control binds "OnLikeClicked", the album button "OnAlbumClicked". TutorialButton,
// AchievementButton, MoreButton, AboutMeButton and ExitButton are placed along x from MoreButton's
// width (RectTransform).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Button;
class GameObject;
class LoadPage;
class Text;

class MenuButtons : public Behaviour {
 public:
  static constexpr const char* VERSION = "v1.1.0";
  // Seconds between two refreshes of the coin balance.
  static constexpr float COIN_REFRESH_SECONDS = 2.0f;
  // How long a notice stays.
  static constexpr float NOTICE_SECONDS = 3.0f;
  // How long the notice that progress cannot be saved stays (a longer text, said only once).
  static constexpr float UNSAVED_NOTICE_SECONDS = 8.0f;
  // The store page the like control opens on an iPhone (a setting of the build).
  static inline std::string storeUrl = "https://apps.apple.com/app/id0000000000";

  Handle<Button> PlayButton, TutorialButton, MoreButton, AboutMeButton, SettingButton, MusicButton,
      ExitButton, AchievementButton, Heart;
  std::string tutorialOff, tutorialOn, musicOff, musicOn;  // sprite names
  Handle<Text> Title, Tutorial, More, AboutMe, Like, Play, textExit, textAchievement,
      textDifficulty, textBest, textVersion;
  Handle<Text> tHeart;                       // label of Heart
  Handle<Text> tCoinCount;                   // the host's coin balance
  Handle<tess::LoadPage> LoadPage;           // the resume page
  std::vector<Handle<GameObject>> starList;  // difficulty stars
  Handle<GameObject> notice;                 // what the host did, when it showed nothing
  Handle<Text> tNotice;
  float _timeElpasedHeart = 0.0f;  // timer of the coin-balance refresh

  // The live menu; set when it opens, cleared when destroyed.
  static inline Handle<MenuButtons> self;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnPlayClicked();
  void OnTutorialClicked();
  void OnMusicClicked();
  void OnSettingClicked();
  void OnAboutMeClicked();
  void OnMoreClicked();
  void OnExitClicked();
  void OnAchievementClicked();
  void OnHeartClicked();
  void OnLikeClicked();
  // The album button (bound in the scene): opens the album of every run.
  void OnAlbumClicked();
  // Resumes the saved run.
  void OnContinueClicked();
  // Cancel on the resume page: asks once whether the saved run may be thrown away (the page's
  // second face); without that face, forgets it at once.
  void OnRestartClicked();
  // The second face: back to the offer, the saved run kept.
  void OnKeepSavedRunClicked();
  // The second face: keeps the freshly dealt run and forgets the saved one; after Play, plays on.
  void OnDiscardSavedRunClicked();

 private:
  void layOutByMore();
  void refreshSwitchImages();
  void refreshCoins();
  void attachListeners();
  // Shows the text of this key on the notice for NOTICE_SECONDS (again from the start).
  void showNotice(const std::string& key);
  void showNoticeText(const std::string& words, float seconds);
  Routine coHideNotice(float seconds);
  // The resume page is shown: a saved run is offered.
  bool offersSavedRun() const;
  // Turns the resume page to its question before a saved run is thrown away; false when the page
  // has no such face. What follows a yes: staying on the menu, or the new run Play starts.
  enum class AfterForgetting { Stay, Play };
  bool askBeforeForgetting(AfterForgetting after);
  void forgetSavedRun();
  void startNewRun();

  RoutineHandle _noticeRoutine;
  AfterForgetting _afterForgetting = AfterForgetting::Stay;
};

}  // namespace tess
