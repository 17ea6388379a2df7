/*
 * Sets up the wake-up level and answers its taps. Start clears the score and shows either the
 * tutorial objects or the normal ones, and OnTap then handles the heart, the clock and the lamp.
 * Both read GlobalObject's tutorial flag, and the hearts are kept there too. The credits run
 * beside the level as a routine of their own.
 */
#include "play/SceneGetUp0.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "play/LevelHelpers.h"
#include "play/LineShow.h"

namespace tess {

using level::isActive;
using level::setActive;

void SceneGetUp0::Start() {
  GlobalObject* g = GlobalObject::Instance();
  g->StopBGM();
  // The achievements belong to the game state's object; a new run starts them afresh.
  g->gameObject().SendMessage("ResetAchievements");
  computeDuration();
  g->score = 0;

  if (g->tutorialOn) {
    setActive(_arrowClock, true);
    setActive(_arrowLamp, true);
    setActive(_noTutorialhpBonus, false);
    setActive(_tutorialHPBonus, true);
  } else {
    setActive(_noTutorialhpBonus, true);
    setActive(_tutorialHPBonus, false);
    setAnimBool("WaitClock", true);
    const std::string language = g->getCurrentLanguage();
    if (g->musicOn && (language == "zh-CHT" || language == "zh-CN")) StartCoroutine(coShowIntro());
  }
  ShowChange();
  if (Text* text = _hpTutorialText.get()) text->text = tr("Tutorial.Text0");
  setActive(_hpTutorial, false);
}

// The heart is tested first and does not return, so one touch over both heart and clock takes the
// heart and stops the alarm. The clock does return, so a touch on clock and lamp together only
// switches off the clock.
bool SceneGetUp0::OnTap(const glm::vec3& touchPos) {
  GlobalObject* g = GlobalObject::Instance();
  bool tookHeart = false;
  if (!g->tutorialOn) {
    setAnimBool("WaitClock", true);
  } else if (isActive(_tutorialHPBonus) &&
             GlobalObject::Object3DHitByTouch(_tutorialHPBonus.get(), touchPos)) {
    if (!g->hpBonusState.empty()) g->hpBonusState[0] = false;
    g->PlayEffect("AddLife", 1.0f);
    g->hp += 1;
    // Hiding the heart also makes the isActive test above fail, so later taps cannot add another
    // one.
    setActive(_tutorialHPBonus, false);
    setActive(_hpTutorial, true);
    setAnimBool("ShowTutorial", true);
    tookHeart = true;
  }

  // A tap that misses the tutorial heart but switches the clock or the lamp is a right tap: it
  // shows its effect and no shake (the shake would also swallow the next taps).
  if (isActive(_clock) && GlobalObject::Object2DHitByTouch(_clock.get(), touchPos)) {
    setAnimBool("TurnOffClock", true);
    if (auto* alarm = gameObject().GetComponent<AudioSource>()) alarm->Stop();
    g->PlayBGM("background", 0.0f, true);
    return true;
  }
  if (isActive(_light) && GlobalObject::Object2DHitByTouch(_light.get(), touchPos)) {
    setAnimBool("TurnOnLight", true);
    // The lamp wins whenever it is active and hit; the clock's state is not checked.
    levelWon();
    return true;
  }
  return tookHeart;
}

void SceneGetUp0::ShowChange() {
  if (Text* text = _hpText.get()) text->text = " X " + std::to_string(GlobalObject::Instance()->hp);
}

void SceneGetUp0::OnShowTutorial() {
  setActive(_hpTutorial, false);
}

Routine SceneGetUp0::coShowIntro() {
  co_await WaitForSeconds(1.0f);
  // Colour and alpha move together: v = 0.5 gives half grey at half alpha.
  const auto paint = [this](float v) {
    if (TextMesh* mesh = textIntroduce.get()) mesh->color = Color(v, v, v, v);
  };
  for (const std::string& line : LineShow::split(INTRO_CREDITS)) {
    if (TextMesh* mesh = textIntroduce.get()) mesh->text = line;
    // Pass 0 fades in and is followed by the two-second hold, pass 1 fades out. A line takes about
    // 1 + 2 + 1 = 4 seconds, so the two credit lines end about 9 seconds after the start.
    for (int way = 0; way < 2; ++way) {
      float elapsed = 0.0f;
      while (elapsed < 1.0f) {
        const float t = std::clamp(elapsed, 0.0f, 1.0f);
        paint(way == 0 ? t : 1.0f - t);
        elapsed += Time::deltaTime();
        co_await WaitForNextFrame();
      }
      if (way == 0) co_await WaitForSeconds(2.0f);
    }
  }
}

}  // namespace tess
