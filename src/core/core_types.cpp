// Registration of the game core's component types. The game state's methods registered here are
// the ones data and messages reach by name: the host's answers (delivered to the object
// "GlobalObject"), the application's focus and quit messages, and the operations animation events
// and buttons call.
#include "core/core_types.h"

#include "core/AudioManager.h"
#include "core/ControlSound.h"
#include "core/GlobalObject.h"
#include "core/Localization.h"
#include "core/LocalizeController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tess {

// Gives the TypeRegistry the names by which data, events and messages reach the core components.
// Each block adds one type and chains its fields and methods, pairing a string with a member
// pointer. The compiler checks the pointer but not the string, which has to match what the data or
// the host sends. A C++ member can therefore be renamed freely as long as its string stays the
// same.
void registerCoreTypes() {
  using G = GlobalObject;
  // Leading underscores are part of the registered names, so data has to write "_currentLevelID"
  // in full. The cast on LoadLevel selects the signature taking a const std::string&; a bare
  // &G::LoadLevel would be ambiguous if the name is overloaded. PracticeSession::start overwrites
  // hpBonusState, monologState, tap and score, so values given to them through the registry do not
  // carry into a practice.
  TypeRegistry::global()
      .add<G>("GlobalObject")
      .field("drawState", &G::drawState)
      .field("monologState", &G::monologState)
      .field("secretIdList", &G::secretIdList)
      .field("hpBonusState", &G::hpBonusState)
      .field("coinState", &G::coinState)
      .field("umbrellaState", &G::umbrellaState)
      .field("markerState", &G::markerState)
      .field("watchState", &G::watchState)
      .field("ballonState", &G::ballonState)
      .field("flowerState", &G::flowerState)
      .field("milkState", &G::milkState)
      .field("craneState", &G::craneState)
      .field("letterState", &G::letterState)
      .field("pictureState", &G::pictureState)
      .field("levelCompletion", &G::levelCompletion)
      .field("tutorialOn", &G::tutorialOn)
      .field("musicOn", &G::musicOn)
      .field("rewardCount", &G::rewardCount)
      .field("hintCount", &G::hintCount)
      .field("isPaused", &G::isPaused)
      .field("hintHasShown", &G::hintHasShown)
      .field("totalLevels", &G::totalLevels)
      .field("bgmVolume", &G::bgmVolume)
      .field("debugLanguage", &G::debugLanguage)
      .field("_currentLevelID", &G::_currentLevelID)
      .field("previousLevelID", &G::previousLevelID)
      .field("tap", &G::tap)
      .field("hp", &G::hp)
      .field("deadCount", &G::deadCount)
      .field("score", &G::score)
      .field("gameDuration", &G::gameDuration)
      .field("isShaking", &G::isShaking)
      .field("gameOverType", &G::gameOverType)
      .field("timeSpend", &G::timeSpend)
      .field("showAdsCount", &G::showAdsCount)
      .field("isTheEnd", &G::isTheEnd)
      .field("isHint", &G::isHint)
      .field("applicationId", &G::applicationId)
      .field("_totalGameDuration", &G::_totalGameDuration)
      .field("timeElapsed", &G::timeElapsed)
      .field("_isPlayingGame", &G::_isPlayingGame)
      .field("effectAudioSource", &G::effectAudioSource)
      .field("audioBGM", &G::audioBGM)
      .field("acBGM", &G::acBGM)
      .field("curBGMName", &G::curBGMName)
      .field("onNative_Gameover", &G::onNative_Gameover)
      .field("onNative_Startup", &G::onNative_Startup)
      // Host answers.
      .method("onNativeRewardDidOpen", &G::onNativeRewardDidOpen)
      .method("onNativeRewardDidClose", &G::onNativeRewardDidClose)
      .method("onNativeInterstialDidOpen", &G::onNativeInterstialDidOpen)
      .method("onNativeInterstialDidClose", &G::onNativeInterstialDidClose)
      .method("onNativeUseCoinDidClose", &G::onNativeUseCoinDidClose)
      .method("onNativePolicyDidAgree", &G::onNativePolicyDidAgree)
      .method("onNativeGetCoinDidClose", &G::onNativeGetCoinDidClose)
      // Application messages.
      .method("OnApplicationFocus", &G::OnApplicationFocus)
      .method("OnApplicationQuit", &G::OnApplicationQuit)
      // Operations that data calls.
      .method("LoadLevel", static_cast<void (G::*)(const std::string&)>(&G::LoadLevel))
      .method("GameOverWithType", &G::GameOverWithType)
      .method("LoadGameOverSceneWithType", &G::LoadGameOverSceneWithType)
      .method("SetIsPlayingGame", &G::SetIsPlayingGame)
      .method("updateScore", &G::updateScore)
      .method("SaveData", &G::SaveData)
      .method("LoadData", &G::LoadData)
      .method("initGameData", &G::initGameData)
      .method("TrackBGM", &G::TrackBGM)
      .method("preLoadBGM", &G::preLoadBGM)
      .method("SetBGMVolume", &G::SetBGMVolume)
      .method("StopBGM", &G::StopBGM)
      .method("pauseBGM", &G::pauseBGM)
      .method("resumeBGM", &G::resumeBGM)
      .method("StopEffect", &G::StopEffect)
      .method("pauseEffect", &G::pauseEffect)
      .method("resumeEffect", &G::resumeEffect)
      .method("ChangeSystemLanguage", &G::ChangeSystemLanguage)
      .method("nShowPolicy", &G::nShowPolicy)
      .method("nInitializeSDK", &G::nInitializeSDK)
      .method("nShowMyBanner", &G::nShowMyBanner)
      .method("nDismissMyBanner", &G::nDismissMyBanner)
      .method("nShowInterstitial", &G::nShowInterstitial)
      .method("nAboutMeClicked", &G::nAboutMeClicked)
      .method("nMoreClicked", &G::nMoreClicked)
      .method("nReportScore", &G::nReportScore)
      .method("nShowLeaderboard", &G::nShowLeaderboard)
      .method("nShareContent", &G::nShareContent);

  // Names belong to the type they are chained to, so "timeElapsed" here and "timeElapsed" on
  // GlobalObject are separate entries with separate member pointers. The fields cover both the
  // interface parts the component works with, such as the sliders and texts, and its running
  // state, such as isPlaying.
  TypeRegistry::global()
      .add<ControlSound>("ControlSound")
      .field("asound", &ControlSound::asound)
      .field("bgsoundslider", &ControlSound::bgsoundslider)
      .field("effectsoundslider", &ControlSound::effectsoundslider)
      .field("bgsoundtxt", &ControlSound::bgsoundtxt)
      .field("effectsoundtxt", &ControlSound::effectsoundtxt)
      .field("btn", &ControlSound::btn)
      .field("onmusic", &ControlSound::onmusic)
      .field("offmusic", &ControlSound::offmusic)
      .field("timeElapsed", &ControlSound::timeElapsed)
      .field("isPlaying", &ControlSound::isPlaying)
      .method("ChangeMusic", &ControlSound::ChangeMusic)
      .method("MusicClick", &ControlSound::MusicClick)
      .method("ConPreSound", &ControlSound::ConPreSound)
      .method("ConEffectSound", &ControlSound::ConEffectSound)
      .method("OnBackClicked", &ControlSound::OnBackClicked)
      .method("OnVolumeClicked", &ControlSound::OnVolumeClicked);

  // Two fields and no methods: nothing on this type can be called by name through this
  // registration. Both field names also occur on GlobalObject but point at AudioManager's own
  // members.
  TypeRegistry::global()
      .add<AudioManager>("AudioManager")
      .field("audioBGM", &AudioManager::audioBGM)
      .field("effectAudioSource", &AudioManager::effectAudioSource);

  // Both entries are needed for the picture swap. Without the field, data could not fill
  // localizeList and Awake would find it empty; without the method, a listener naming
  // "LocalizeSprite" would have nothing to call. Awake itself needs no entry, being a virtual
  // override.
  TypeRegistry::global()
      .add<LocalizeController>("LocalizeController")
      .field("localizeList", &LocalizeController::localizeList)
      .method("LocalizeSprite", &LocalizeController::LocalizeSprite);

  // textDict is left out because Initialize fills it from the resource, not from scene data.
  // Calling Initialize by name reloads the table, since it clears the map first.
  // LocalizationSprite has an empty body but keeps its entry so that bindings to it still resolve.
  TypeRegistry::global()
      .add<Localization>("Localization")
      .method("Initialize", &Localization::Initialize)
      .method("LocalizationSprite", &Localization::LocalizationSprite);
}

}  // namespace tess
