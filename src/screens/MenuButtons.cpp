/*
 * Runs the home menu: Start resets the run's counters, fills the texts, lays out the button row,
 * attaches the listeners and decides whether the resume card is shown. From there a press either
 * starts a new run, resumes the saved one or opens another page or a notice. Play and Cancel share
 * one confirmation step: askBeforeForgetting stores in _afterForgetting what should follow, and
 * OnDiscardSavedRunClicked acts on it after the saved run is deleted. Values such as the switches
 * and the coin count are read from the GlobalObject and copied to the widgets by the refresh
 * methods.
 */
#include "screens/MenuButtons.h"

#include "collectibles/PlacementDraws.h"
#include "core/GlobalObject.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/host/NativeHost.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/web/Browser.h"
#include "screens/LoadPage.h"
#include "screens/ScreenUi.h"

namespace tess {

using ScreenUi::setActive;
using ScreenUi::setText;
using ScreenUi::text;

namespace {

// Gives null for an empty handle, which setImage uses to skip a button the scene does not provide.
GameObject* objectOf(const Handle<Button>& button) {
  Button* b = button.get();
  return b != nullptr ? &b->gameObject() : nullptr;
}

void setImage(const Handle<Button>& button, const std::string& sprite) {
  if (GameObject* o = objectOf(button))
    if (auto* image = o->GetComponent<Image>()) image->spriteName = sprite;
}

}  // namespace

void MenuButtons::Start() {
  self = handle<MenuButtons>();
  GlobalObject* game = GlobalObject::Instance();
  game->StopBGM();
  game->SetBGMVolume(game->bgmVolume);

  // Each opening of the menu puts these counters back to a fresh run's values, so Play can simply
  // load the first scene. A resumed run gets its values afterwards, through LoadData in
  // OnContinueClicked.
  game->isTheEnd = false;
  game->tap = 0;
  game->showAdsCount = 0;
  game->rewardCount = 0;
  game->hp = 3;
  game->score = 0;
  game->deadCount = 0;
  game->timeElapsed = 0.0f;
  game->hintCount = 0;

  layOutByMore();

  setText(Title, text("Home.Tessarine"));
  setText(textDifficulty, text("Difficulty"));
  setText(Tutorial, text(game->tutorialOn ? "Home.Tutorial" : "Home.TutorialOff"));
  setText(More, text("Home.More"));
  setText(AboutMe, text("Home.AboutMe"));
  setText(Like, text("Home.Like"));
  setText(Play, text("Home.Play"));
  setText(textExit, text("Home.Exit"));
  setText(textAchievement, text("Home.Achievement"));
  // The tess:: prefix is needed because the member handle LoadPage hides the class of the same
  // name here.
  if (tess::LoadPage* page = LoadPage.get()) {
    setText(page->textLoadLevel, text("Load Level"));
    setText(page->textLoadLevelOK, text("OK"));
    setText(page->textLoadLevelNo, text("Cancel"));
    setText(page->textConfirm, text("Load Level.Confirm"));
    setText(page->textKeep, text("Load Level.Keep"));
    setText(page->textDiscard, text("Load Level.Discard"));
  }
  setText(tHeart, text("Get Hearts"));
  refreshCoins();
  refreshSwitchImages();
  setText(textBest,
          text("Home.Best") + " : " + std::to_string(PreferenceStore::instance().GetInt("Best")));

  PlacementDraws::dealRun(*game);

  attachListeners();
  setActive(Heart, game->nIsFeatrueEnable("ads"));

  const float d = game->ComputeTotalDifficulty();
  // The cast drops the fraction: a difficulty of 0.5 gives 2.5, so 2, and stars 0 and 1 are lit.
  // Five stars need a value of at least 1.
  const int shown = static_cast<int>(d * 5.0f);
  for (int i = 0; i < static_cast<int>(starList.size()); ++i) setActive(starList[i], i < shown);

  setActive(LoadPage, game->offerSavedRun());
  // The card starts on its question whichever face the scene data left active.
  if (tess::LoadPage* page = LoadPage.get()) {
    setActive(page->offer, true);
    setActive(page->confirm, false);
  }
  // A store that opened read-only shows the progress but keeps nothing new: the player hears it
  // once, where the browser's page says the same when its storage is refused.
  if (PreferenceStore::instance().openedReadOnly() && !game->unsavedNoticeShown) {
    // The flag sits on the GlobalObject, not on the menu, so that coming back to this screen does
    // not repeat the notice.
    game->unsavedNoticeShown = true;
    showNoticeText(text("Home.ProgressNotSavedNotice"), UNSAVED_NOTICE_SECONDS);
  }
}

// Places the row in steps of w, the scaled width of the More button, with neighbours 2w apart. For
// w = 100, four buttons stand at -300, -100, 100 and 300, and the browser's three at -200, 0 and
// 200. The first two positions suit the four-button rows; the browser branch overwrites them.
void MenuButtons::layOutByMore() {
  const bool more = GlobalObject::Instance()->nIsFeatrueEnable("more");
  const float w = ScreenUi::scaledWidth(objectOf(MoreButton));
  ScreenUi::placeAtX(objectOf(TutorialButton), -3.0f * w);
  ScreenUi::placeAtX(objectOf(AchievementButton), -w);
  if (more) {
    ScreenUi::placeAtX(objectOf(MoreButton), w);
    ScreenUi::placeAtX(objectOf(AboutMeButton), 3.0f * w);
    setActive(ExitButton, false);
  } else if (Browser::inBrowser()) {
    // A page cannot quit (a browser closes its tabs itself): three buttons, evenly spaced.
    setActive(MoreButton, false);
    setActive(ExitButton, false);
    ScreenUi::placeAtX(objectOf(TutorialButton), -2.0f * w);
    ScreenUi::placeAtX(objectOf(AchievementButton), 0.0f);
    ScreenUi::placeAtX(objectOf(AboutMeButton), 2.0f * w);
    setText(textVersion, VERSION);
  } else {
    setActive(MoreButton, false);
    // About Me takes the place of the hidden More button and Exit the last one, so the row still
    // has four evenly spaced buttons.
    ScreenUi::placeAtX(objectOf(AboutMeButton), w);
    ScreenUi::placeAtX(objectOf(ExitButton), 3.0f * w);
    setActive(ExitButton, true);
    setText(textVersion, VERSION);
  }
}

void MenuButtons::refreshSwitchImages() {
  GlobalObject* game = GlobalObject::Instance();
  // The bare tutorialOn and musicOn are the menu's own sprite names; the ones read through game
  // are the switches. Call this after changing either switch, or the button keeps its old picture.
  setImage(TutorialButton, game->tutorialOn ? tutorialOn : tutorialOff);
  setImage(MusicButton, game->musicOn ? musicOn : musicOff);
}

void MenuButtons::refreshCoins() {
  setText(tCoinCount, std::to_string(GlobalObject::Instance()->nUDGetIntegerForKey("NUDK_COIN")));
}

void MenuButtons::attachListeners() {
  ScreenUi::onClick(PlayButton, [this] { OnPlayClicked(); });
  ScreenUi::onClick(TutorialButton, [this] { OnTutorialClicked(); });
  ScreenUi::onClick(SettingButton, [this] { OnSettingClicked(); });
  ScreenUi::onClick(MusicButton, [this] { OnMusicClicked(); });
  ScreenUi::onClick(MoreButton, [this] { OnMoreClicked(); });
  ScreenUi::onClick(AboutMeButton, [this] { OnAboutMeClicked(); });
  ScreenUi::onClick(ExitButton, [this] { OnExitClicked(); });
  ScreenUi::onClick(AchievementButton, [this] { OnAchievementClicked(); });
  ScreenUi::onClick(Heart, [this] { OnHeartClicked(); });
}

// Frame times add up until they pass the limit, then the count restarts and the balance is read
// again, which spares a lookup in every frame.
void MenuButtons::Update() {
  if (_timeElpasedHeart > COIN_REFRESH_SECONDS) {
    _timeElpasedHeart = 0.0f;
    refreshCoins();
  } else {
    _timeElpasedHeart += Time::deltaTime();
  }
}

void MenuButtons::OnDestroy() {
  // The check leaves self alone if another menu has already registered itself there.
  if (self.get() == this) self.reset();
}

// While the card is showing, the press only turns it to the confirmation, and the run starts from
// OnDiscardSavedRunClicked. A card without a second face cannot ask, so the run starts at once.
void MenuButtons::OnPlayClicked() {
  // A new run would overwrite the saved one with its first level: ask first.
  if (offersSavedRun() && askBeforeForgetting(AfterForgetting::Play)) return;
  startNewRun();
}

void MenuButtons::startNewRun() {
  SceneManager::LoadScene("Introduction");
  GlobalObject::Instance()->PlayEffect("Coin", 0.5f);
}

void MenuButtons::OnTutorialClicked() {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("Pencil2", 0.5f);
  game->tutorialOn = !game->tutorialOn;
  refreshSwitchImages();
  setText(Tutorial, text(game->tutorialOn ? "Home.Tutorial" : "Home.TutorialOff"));
}

void MenuButtons::OnMusicClicked() {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("Pencil2", 0.5f);
  // The music follows the switch when it next starts.
  game->musicOn = !game->musicOn;
  refreshSwitchImages();
}

void MenuButtons::OnSettingClicked() {
  GlobalObject::Instance()->PlayEffect("Pencil2", 0.5f);
  SceneManager::LoadScene("SetVolume");
}

void MenuButtons::OnAboutMeClicked() {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("Pencil2", 0.5f);
  game->nAboutMeClicked();
  // The host is told of the press in either case; the notice is for hosts that show no page of
  // their own.
  if (!NativeHost::current().showsPages()) showNotice("Home.AboutNotice");
}

void MenuButtons::OnMoreClicked() {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("Pencil2", 0.5f);
  game->nMoreClicked();
  if (!NativeHost::current().showsMorePage()) showNotice("Home.MoreNotice");
}

void MenuButtons::OnExitClicked() {
  Application::Quit();
}

void MenuButtons::OnAchievementClicked() {
  SceneManager::LoadScene("AchievementScene");
}

void MenuButtons::OnAlbumClicked() {
  GlobalObject::Instance()->PlayEffect("Pencil2", 0.5f);
  SceneManager::LoadScene("AlbumScene");
}

void MenuButtons::OnHeartClicked() {
  GlobalObject::Instance()->nAskForGetCoin("kRewardCoin", 1, text("Reward Coin"), 0);
}

void MenuButtons::OnLikeClicked() {
  GlobalObject::Instance()->PlayEffect("Pencil2", 0.5f);
  if (Input::platform() == RuntimePlatform::IPhonePlayer)
    Application::OpenURL(storeUrl);
  else if (!NativeHost::current().showsPages())
    showNotice("Home.LikeNotice");
}

// In a browser "Home.MoreNotice" becomes "Home.MoreNoticeWeb", so a key passed here needs a text
// under both names.
void MenuButtons::showNotice(const std::string& key) {
  // A browser player hears what a page can offer instead of what "this computer version" does.
  showNoticeText(text(Browser::inBrowser() ? key + "Web" : key), NOTICE_SECONDS);
}

void MenuButtons::showNoticeText(const std::string& words, float seconds) {
  setText(tNotice, words);
  if (GameObject* o = notice.get()) o->SetActive(true);
  // The earlier timer has to stop, or it would hide the new words too soon: with 4-second notices,
  // one replaced after 3 seconds would leave its successor just 1 second.
  if (_noticeRoutine) StopCoroutine(_noticeRoutine);
  _noticeRoutine = StartCoroutine(coHideNotice(seconds));
}

Routine MenuButtons::coHideNotice(float seconds) {
  co_await WaitForSeconds(seconds);
  // The handle is looked up again after the wait, since the object may have gone in the meantime.
  if (GameObject* o = notice.get()) o->SetActive(false);
}

void MenuButtons::OnContinueClicked() {
  GlobalObject* game = GlobalObject::Instance();
  // The store may have changed since the page was shown.
  if (!game->offerSavedRun()) {
    setActive(LoadPage, false);
    return;
  }
  // This has to come before the clock and the level are read below, because Start has set
  // timeElapsed to 0.
  game->LoadData();
  // The music starts where the run left it, and the run's clock goes on from there: starting the
  // music alone would set it back to 0 and the run would be timed from the resume only.
  const float clock = game->timeElapsed;
  const float spent = game->timeSpend;
  game->PlayBGM("background", clock, true);
  game->timeElapsed = clock;
  game->timeSpend = spent;
  game->LoadLevel(game->currentLevelID());
}

void MenuButtons::OnRestartClicked() {
  // Stay keeps the player on the menu after the run is discarded. The line below is reached when
  // the card has no second face.
  if (askBeforeForgetting(AfterForgetting::Stay)) return;
  forgetSavedRun();
}

void MenuButtons::OnKeepSavedRunClicked() {
  GlobalObject::Instance()->PlayEffect("Pencil2", 0.5f);
  if (tess::LoadPage* page = LoadPage.get()) {
    setActive(page->confirm, false);
    setActive(page->offer, true);
  }
}

// The saved run is deleted first, and then a new one starts if Play raised the question. After
// Cancel the menu just stays open without the card.
void MenuButtons::OnDiscardSavedRunClicked() {
  forgetSavedRun();
  if (_afterForgetting == AfterForgetting::Play) startNewRun();
}

bool MenuButtons::offersSavedRun() const {
  const tess::LoadPage* page = LoadPage.get();
  // True for either face of the card, as the page object itself is tested. It must also be active
  // through its parents, so a card hidden with its parent does not hold up Play.
  return page != nullptr && page->gameObject().activeInHierarchy();
}

// Returns true when the question is now on screen, and the caller must then stop; false means
// there is no face to ask with, and the caller goes on by itself.
bool MenuButtons::askBeforeForgetting(AfterForgetting after) {
  tess::LoadPage* page = LoadPage.get();
  if (page == nullptr || !page->confirm) return false;
  // The latest press wins: Cancel followed by Play on the open question replaces Stay with Play,
  // so discarding then starts a run.
  _afterForgetting = after;
  GlobalObject::Instance()->PlayEffect("Pencil2", 0.5f);
  setActive(LoadPage, true);
  setActive(page->offer, false);
  setActive(page->confirm, true);
  return true;
}

// Hiding the page also makes offersSavedRun false, so the next press of Play goes straight to a
// new run.
void MenuButtons::forgetSavedRun() {
  setActive(LoadPage, false);
  PreferenceStore::instance().DeleteKey("SaveTag");
  Trace::emit("saved_run_forgotten", {});
}

}  // namespace tess
