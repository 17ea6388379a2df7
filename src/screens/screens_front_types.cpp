// The component types of the start-up, home menu, game-over, tally and ending screens: their
// scene fields and the methods scene data, animations and host answers may call.
#include "screens/screens_front_types.h"

#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/BeforeEnd.h"
#include "screens/ComputeScore.h"
#include "screens/End.h"
#include "screens/GameOverScene.h"
#include "screens/GameStartup.h"
#include "screens/HiddenLevels.h"
#include "screens/HintGameOver.h"
#include "screens/LoadPage.h"
#include "screens/MenuButtons.h"
#include "screens/MenuScene.h"
#include "screens/PolicyPanel.h"
#include "screens/score.h"

namespace tess {

// Enters the classes of the front screens in the global type registry, each under a string name,
// together with the members that can be reached by string. Each field and method call pairs a
// string with a pointer to member. The compiler checks the pointer but not the string, so renaming
// a member stops the build here, while changing a string cuts off the scene data or sender that
// still uses the old one. The chains are separate from each other, one for each class, and the
// names can be found once this function has run.
void registerFrontScreenTypes() {
  // The reference matters: every add below has to reach the one shared registry, and a plain auto
  // would ask for a local copy that is gone when the function returns.
  auto& r = TypeRegistry::global();
  // The strings repeat the member names letter for letter, and their case is mixed:
  // OnPolicyDidClosed starts with a capital, onNativePolicyDidAgree with a small letter. A caller
  // that goes by name has to use the same spelling.
  r.add<GameStartup>("GameStartup")
      .field("logo", &GameStartup::logo)
      .field("tLogo", &GameStartup::tLogo)
      .field("Warning", &GameStartup::Warning)
      .field("Page12plus", &GameStartup::Page12plus)
      .field("Page12plusCanvas", &GameStartup::Page12plusCanvas)
      .method("OnPolicyDidClosed", &GameStartup::OnPolicyDidClosed)
      .method("onNativePolicyDidAgree", &GameStartup::onNativePolicyDidAgree)
      .method("EnterGame", &GameStartup::EnterGame);

  // This entry has fields but no methods, so it offers nothing to call by string. The handlers
  // named for keeping or discarding a saved run are registered on MenuButtons, so a button that
  // wants them must address that component.
  r.add<LoadPage>("LoadPage")
      .field("textLoadLevel", &LoadPage::textLoadLevel)
      .field("textLoadLevelOK", &LoadPage::textLoadLevelOK)
      .field("textLoadLevelNo", &LoadPage::textLoadLevelNo)
      .field("offer", &LoadPage::offer)
      .field("confirm", &LoadPage::confirm)
      .field("textConfirm", &LoadPage::textConfirm)
      .field("textKeep", &LoadPage::textKeep)
      .field("textDiscard", &LoadPage::textDiscard);

  // The name alone is registered: it is enough for data to ask for the component, and there is no
  // field for a scene to fill in and no method to call by string.
  r.add<MenuScene>("MenuScene");

  // The field "LoadPage" shares its string with the component type registered above. The two don't
  // clash, since one is a member name within MenuButtons and the other a type name, and
  // &MenuButtons::LoadPage means the member. Several names differ by little, such as Tutorial,
  // TutorialButton, tutorialOn and tutorialOff, so check which one a scene means before changing
  // it. Fields and methods may be mixed in one chain, as notice and tNotice show after the first
  // handlers.
  r.add<MenuButtons>("MenuButtons")
      .field("PlayButton", &MenuButtons::PlayButton)
      .field("TutorialButton", &MenuButtons::TutorialButton)
      .field("MoreButton", &MenuButtons::MoreButton)
      .field("AboutMeButton", &MenuButtons::AboutMeButton)
      .field("SettingButton", &MenuButtons::SettingButton)
      .field("MusicButton", &MenuButtons::MusicButton)
      .field("ExitButton", &MenuButtons::ExitButton)
      .field("AchievementButton", &MenuButtons::AchievementButton)
      .field("Heart", &MenuButtons::Heart)
      .field("tutorialOff", &MenuButtons::tutorialOff)
      .field("tutorialOn", &MenuButtons::tutorialOn)
      .field("musicOff", &MenuButtons::musicOff)
      .field("musicOn", &MenuButtons::musicOn)
      .field("Title", &MenuButtons::Title)
      .field("Tutorial", &MenuButtons::Tutorial)
      .field("More", &MenuButtons::More)
      .field("AboutMe", &MenuButtons::AboutMe)
      .field("Like", &MenuButtons::Like)
      .field("Play", &MenuButtons::Play)
      .field("textExit", &MenuButtons::textExit)
      .field("textAchievement", &MenuButtons::textAchievement)
      .field("textDifficulty", &MenuButtons::textDifficulty)
      .field("textBest", &MenuButtons::textBest)
      .field("textVersion", &MenuButtons::textVersion)
      .field("tHeart", &MenuButtons::tHeart)
      .field("tCoinCount", &MenuButtons::tCoinCount)
      .field("LoadPage", &MenuButtons::LoadPage)
      .field("starList", &MenuButtons::starList)
      .method("OnPlayClicked", &MenuButtons::OnPlayClicked)
      .method("OnTutorialClicked", &MenuButtons::OnTutorialClicked)
      .method("OnMusicClicked", &MenuButtons::OnMusicClicked)
      .method("OnSettingClicked", &MenuButtons::OnSettingClicked)
      .method("OnAboutMeClicked", &MenuButtons::OnAboutMeClicked)
      .method("OnMoreClicked", &MenuButtons::OnMoreClicked)
      .method("OnExitClicked", &MenuButtons::OnExitClicked)
      .field("notice", &MenuButtons::notice)
      .field("tNotice", &MenuButtons::tNotice)
      .method("OnLikeClicked", &MenuButtons::OnLikeClicked)
      .method("OnAlbumClicked", &MenuButtons::OnAlbumClicked)
      .method("OnContinueClicked", &MenuButtons::OnContinueClicked)
      .method("OnRestartClicked", &MenuButtons::OnRestartClicked)
      .method("OnKeepSavedRunClicked", &MenuButtons::OnKeepSavedRunClicked)
      .method("OnDiscardSavedRunClicked", &MenuButtons::OnDiscardSavedRunClicked);

  // Here stars and starList are two separate fields, so a scene sets each under its own name.
  // OnScoreComputed is not a method of this entry: GameOverScene and End each register their own.
  r.add<ComputeScore>("ComputeScore")
      .field("tCompletion", &ComputeScore::tCompletion)
      .field("tAssist", &ComputeScore::tAssist)
      .field("tTap", &ComputeScore::tTap)
      .field("tTimeLeft", &ComputeScore::tTimeLeft)
      .field("tScore", &ComputeScore::tScore)
      .field("tHp", &ComputeScore::tHp)
      .field("heartGroup", &ComputeScore::heartGroup)
      .field("scorePanel", &ComputeScore::scorePanel)
      .field("stars", &ComputeScore::stars)
      .field("starList", &ComputeScore::starList)
      .field("btnGameCenter", &ComputeScore::btnGameCenter)
      .field("btnShare", &ComputeScore::btnShare)
      .field("tGameCenter", &ComputeScore::tGameCenter)
      .field("tShare", &ComputeScore::tShare)
      .field("qrCode_cn", &ComputeScore::qrCode_cn)
      .field("qrCode_en", &ComputeScore::qrCode_en)
      .field("isEnd", &ComputeScore::isEnd)
      .field("audioCompute", &ComputeScore::audioCompute)
      .method("Compute", &ComputeScore::Compute)
      .method("ShareOnly", &ComputeScore::ShareOnly)
      .method("UpdateUI", &ComputeScore::UpdateUI)
      .method("ReportScore", &ComputeScore::ReportScore);

  // Three strings here differ from the members they lead to: "onNativeUseCoinDidClose" calls
  // onNativeUseCoinDidCloseMessage, "coPauseBGM" calls PauseBGM and "coResumeBGM" calls ResumeBGM.
  // Searching the code for the string alone therefore doesn't find the method that runs. Keep the
  // strings when renaming the members, because data and senders know the methods by the string.
  r.add<GameOverScene>("GameOverScene")
      .field("btnContinue", &GameOverScene::btnContinue)
      .field("btnReplay", &GameOverScene::btnReplay)
      .field("btnScreenHome", &GameOverScene::btnScreenHome)
      .field("btnHint", &GameOverScene::btnHint)
      .field("btnHeart", &GameOverScene::btnHeart)
      .field("txtGameOver", &GameOverScene::txtGameOver)
      .field("txtContinue", &GameOverScene::txtContinue)
      .field("txtHome", &GameOverScene::txtHome)
      .field("txtHint", &GameOverScene::txtHint)
      .field("txtTitle", &GameOverScene::txtTitle)
      .field("tHeart", &GameOverScene::tHeart)
      .field("tCoinCount", &GameOverScene::tCoinCount)
      .field("canvas", &GameOverScene::canvas)
      .field("canvasGameOver", &GameOverScene::canvasGameOver)
      .field("canvasWhiteScreen", &GameOverScene::canvasWhiteScreen)
      .field("gameOverType0", &GameOverScene::gameOverType0)
      .field("gameOverType1", &GameOverScene::gameOverType1)
      .field("gameOverType2", &GameOverScene::gameOverType2)
      .field("Title", &GameOverScene::Title)
      .field("awake", &GameOverScene::awake)
      .method("OnHint", &GameOverScene::OnHint)
      .method("onNativeUseCoinDidClose", &GameOverScene::onNativeUseCoinDidCloseMessage)
      .method("LoadLevel", &GameOverScene::LoadLevel)
      .method("OnScoreComputed", &GameOverScene::OnScoreComputed)
      .method("TakeSnapshotBegan", &GameOverScene::TakeSnapshotBegan)
      .method("TakeSnapshotEnd", &GameOverScene::TakeSnapshotEnd)
      .method("coPauseBGM", &GameOverScene::PauseBGM)
      .method("coResumeBGM", &GameOverScene::ResumeBGM);

  // PracticePanel registers a method "OnCloseClicked" too. Each belongs to the entry of its own
  // class, so changing this one leaves the other alone.
  r.add<HintGameOver>("HintGameOver")
      .field("btnClosed", &HintGameOver::btnClosed)
      .method("OnCloseClicked", &HintGameOver::OnCloseClicked);

  // The strings follow the members as they are spelt, sBallon included, so a scene must use that
  // spelling to fill the field. A further icon needs both a member in HiddenLevels and a line here
  // before a scene can set it by name.
  r.add<HiddenLevels>("HiddenLevels")
      .field("sMarker", &HiddenLevels::sMarker)
      .field("sUmbrella", &HiddenLevels::sUmbrella)
      .field("sCoin", &HiddenLevels::sCoin)
      .field("sBallon", &HiddenLevels::sBallon)
      .field("sFlower", &HiddenLevels::sFlower)
      .field("sCrane", &HiddenLevels::sCrane)
      .field("sMilk", &HiddenLevels::sMilk)
      .field("sLetter", &HiddenLevels::sLetter)
      .field("sWatch", &HiddenLevels::sWatch)
      .field("sMonologList", &HiddenLevels::sMonologList)
      .field("showFound", &HiddenLevels::showFound)
      .field("iconSpacing", &HiddenLevels::iconSpacing)
      .method("ShowSecret", &HiddenLevels::ShowSecret)
      .method("TestHiddenLevel", &HiddenLevels::TestHiddenLevel);

  // OnScoreComputed has the same string as the method of GameOverScene, so a sender that knows
  // just this name can address either screen without knowing its class.
  r.add<End>("End")
      .field("_theEnd", &End::_theEnd)
      .field("screenButton", &End::screenButton)
      .method("OnScoreComputed", &End::OnScoreComputed);

  // The type name is all lower case, like the class. UpdateScore takes an int, so an animation
  // event reaches it just with a whole number: an argument of 3 fits, while 2.5, "3" or no
  // argument is passed over without a log line. The _text field takes the label's object, not its
  // Text component.
  r.add<score>("score").field("_text", &score::_text).method("UpdateScore", &score::UpdateScore);

  // A single field and no method: the scene hands over sceneFadeInOut, and nothing is called on
  // this component by string through this entry.
  r.add<BeforeEnd>("BeforeEnd").field("sceneFadeInOut", &BeforeEnd::sceneFadeInOut);

  // The reverse of BeforeEnd: two methods and no field, so a scene has nothing to fill in by name
  // here, while the two answers can be called by string.
  r.add<PolicyPanel>("PolicyPanel")
      .method("OnAgree", &PolicyPanel::OnAgree)
      .method("OnDecline", &PolicyPanel::OnDecline);
}

}  // namespace tess
