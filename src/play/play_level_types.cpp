// The level play rules' types for the scene files: their fields and the methods data (buttons,
// animation events, messages) may call.
#include "play/play_level_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/DrawingHint.h"
#include "play/GameButtons.h"
#include "play/GameScene.h"
#include "play/Hint.h"
#include "play/Introduction.h"
#include "play/LevelController.h"
#include "play/MemoryPick.h"
#include "play/PictureHint.h"
#include "play/Progress.h"
#include "play/SceneGetUp0.h"
#include "play/SceneText.h"
#include "play/Tutorial.h"

namespace tess {

// Each add names a type by a string, and the calls chained to it bind further strings to member
// pointers. The compiler checks the pointers but not the strings: renaming a C++ member leaves its
// string as it was, while changing a string cuts it off from scene data written with the old one.
void registerPlayLevelTypes() {
  TypeRegistry& r = TypeRegistry::global();

  // Registered ahead of MemoryPick and SceneGetUp0, which name this type as their base, so its
  // entry is already there when their base calls run.
  r.add<LevelController>("LevelController")
      .field("_timeElapsed", &LevelController::_timeElapsed)
      .field("gameDuration", &LevelController::gameDuration)
      .field("minGameDuration", &LevelController::minGameDuration)
      .field("maxGameDuration", &LevelController::maxGameDuration)
      .field("_gameover", &LevelController::_gameover)
      .field("_canvas", &LevelController::_canvas);

  // Lists just what MemoryPick adds. The LevelController fields, such as gameDuration, are left to
  // the base link and not repeated.
  r.add<MemoryPick>("MemoryPick")
      .base<LevelController>()
      .field("fts", &MemoryPick::fts)
      .method("OnFadeOutEnd", &MemoryPick::OnFadeOutEnd);

  // The strings copy the members letter for letter, uneven spelling included: _noTutorialhpBonus
  // and _tutorialHPBonus are two separate fields, and textIntroduce has no leading underscore.
  r.add<SceneGetUp0>("SceneGetUp0")
      .base<LevelController>()
      .field("_clock", &SceneGetUp0::_clock)
      .field("_light", &SceneGetUp0::_light)
      .field("_arrowClock", &SceneGetUp0::_arrowClock)
      .field("_arrowLamp", &SceneGetUp0::_arrowLamp)
      .field("_arrowHP", &SceneGetUp0::_arrowHP)
      .field("_noTutorialhpBonus", &SceneGetUp0::_noTutorialhpBonus)
      .field("_hpTutorial", &SceneGetUp0::_hpTutorial)
      .field("_hpText", &SceneGetUp0::_hpText)
      .field("_hpTutorialText", &SceneGetUp0::_hpTutorialText)
      .field("_tutorialHPBonus", &SceneGetUp0::_tutorialHPBonus)
      .field("textIntroduce", &SceneGetUp0::textIntroduce)
      .method("ShowChange", &SceneGetUp0::ShowChange)
      .method("OnShowTutorial", &SceneGetUp0::OnShowTutorial);

  // UpdateProgress and UpdateRestTime are also registered for Progress below. The two pairs stay
  // apart because each string is added to its own type's entry.
  r.add<GameButtons>("GameButtons")
      .field("PauseButton", &GameButtons::PauseButton)
      .field("ResumeButton", &GameButtons::ResumeButton)
      .field("HomeButton", &GameButtons::HomeButton)
      .field("tapText", &GameButtons::tapText)
      .field("hpText", &GameButtons::hpText)
      .field("progress", &GameButtons::progress)
      .field("textCenter", &GameButtons::textCenter)
      .field("whiteScreen", &GameButtons::whiteScreen)
      .method("UpdateTap", &GameButtons::UpdateTap)
      .method("UpdateRestTime", &GameButtons::UpdateRestTime)
      .method("UpdateProgress", &GameButtons::UpdateProgress)
      .method("PauseSwitch", &GameButtons::PauseSwitch)
      .method("OnGamePaused", &GameButtons::OnGamePaused)
      .method("OnGameResumed", &GameButtons::OnGameResumed)
      .method("gotoHome", &GameButtons::gotoHome)
      .method("OnHomeClicked", &GameButtons::OnHomeClicked)
      .method("OnGameOver", &GameButtons::OnGameOver)
      .method("UpdateTextCenterFadeInOut", &GameButtons::UpdateTextCenterFadeInOut)
      .method("OnHint", &GameButtons::OnHint);

  // The cast picks the form of ResetProgress that takes one int and returns nothing, so exactly
  // that signature is bound to the name. An overloaded name without a cast would give the template
  // no single type to deduce.
  r.add<Progress>("Progress")
      .field("_progressValue", &Progress::_progressValue)
      .field("_maxProgress", &Progress::_maxProgress)
      .field("_progressFinished", &Progress::_progressFinished)
      .field("onStart", &Progress::onStart)
      .method("ResetProgress", static_cast<void (Progress::*)(int)>(&Progress::ResetProgress))
      .method("UpdateProgress", &Progress::UpdateProgress)
      .method("AddProgress", &Progress::AddProgress)
      .method("UpdateRestTime", &Progress::UpdateRestTime);

  // Fields only: this entry offers data five members to fill and no method to call.
  r.add<GameScene>("GameScene")
      .field("_alarmClock", &GameScene::_alarmClock)
      .field("_desklamp", &GameScene::_desklamp)
      .field("_slippers", &GameScene::_slippers)
      .field("_curtain", &GameScene::_curtain)
      .field("_bed", &GameScene::_bed);

  r.add<Hint>("Hint").field("_text", &Hint::_text).field("_textArray", &Hint::_textArray);
  // Tutorial::Start assigns _textArray from the translated text, so lines set from scene data
  // before then are replaced. OnClickedSkip is also what the tutorial's coroutine calls after its
  // last line, so a button bound here shares its run-once flag.
  r.add<Tutorial>("Tutorial")
      .field("_centerText", &Tutorial::_centerText)
      .field("_textArray", &Tutorial::_textArray)
      .method("OnClickedSkip", &Tutorial::OnClickedSkip);
  r.add<SceneText>("SceneText")
      .field("_poetry", &SceneText::_poetry)
      .field("_completion", &SceneText::_completion)
      .field("_timeLeft", &SceneText::_timeLeft)
      .field("_canvas", &SceneText::_canvas)
      .field("_textArray", &SceneText::_textArray);
  // OnClickedSkip has the same string as Tutorial's method but is bound to Introduction's own.
  r.add<Introduction>("Introduction")
      .field("tSkip", &Introduction::tSkip)
      .field("btnSkip", &Introduction::btnSkip)
      .method("OnClickedSkip", &Introduction::OnClickedSkip)
      .method("OnOpeningEnd", &Introduction::OnOpeningEnd)
      .method("OnShake", &Introduction::OnShake)
      .method("StopBGM", &Introduction::StopBGM);

  // These ten types are registered by name alone, with no base, field or method, so data can name
  // them but has no member to set or call through these entries. Another type of this kind needs
  // its own line here.
  r.add<HintSceneDrag0>("HintSceneDrag0");
  r.add<HintRain>("HintRain");
  r.add<HintTunnel>("HintTunnel");
  r.add<HintStars>("HintStars");
  r.add<HintWash>("HintWash");
  r.add<HintClothing>("HintClothing");
  r.add<HintHands>("HintHands");
  r.add<HintWork0>("HintWork0");
  r.add<HintLetter>("HintLetter");
  r.add<HintTube>("HintTube");
}

}  // namespace tess
