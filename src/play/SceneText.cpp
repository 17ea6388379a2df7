/*
 * Decides whether a story text is shown and records that it was. Start takes the poem number from
 * the current row's enterTimes, then either passes the row over or fills _textArray and starts
 * coShowPoem. Update reads the same list to tell a page-turning tap from a wrong one. Achievement
 * and album are written in Start, without waiting for the last line.
 */
#include "play/SceneText.h"

#include "core/AchievementRecorder.h"
#include "core/Album.h"
#include "core/GlobalObject.h"
#include "framework/LevelTap.h"
#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "play/LineShow.h"

namespace tess {

// Poem a looks at entry 3 * a, so a = 2 reads index 6. An index outside the list counts as not
// found, which covers the -1 Start passes for an unknown row (index -3).
bool SceneText::monologueFound(const std::vector<int>& monologState, int a) {
  const long spot = 3L * a;
  if (spot < 0 || spot >= static_cast<long>(monologState.size())) return false;
  return monologState[static_cast<std::size_t>(spot)] < 0;
}

void SceneText::Start() {
  GlobalObject* g = GlobalObject::Instance();
  if (Text* poem = _poetry.get()) poem->text.clear();
  const int row = g->currentLevelID();
  const int a = row >= 0 && row < static_cast<int>(g->levels.size())
                    ? g->levels[static_cast<std::size_t>(row)].enterTimes
                    : -1;

  if (!monologueFound(g->monologState, a)) {
    if (Text* poem = _poetry.get()) poem->gameObject().SetActive(false);
    if (auto* fader = gameObject().GetComponent<SceneFadeInOut>()) {
      fader->LoadNextLevel();
    } else {
      log(gameObject().path(), ": the story text has no SceneFadeInOut to pass its row over");
    }
    return;
  }

  // Negative numbers have already returned above, so the fallback serves numbers from POEM_COUNT
  // up.
  const bool known = a >= 0 && a < POEM_COUNT;
  _textArray = LineShow::split(known ? tr("Text.Text" + std::to_string(a)) : FALLBACK_POEM);
  StartCoroutine(coShowPoem());
  // The poem's achievement; the fallback text counts as the first poem. A poem read enters the
  // album in the same commit as its achievement.
  const int poem = known ? a : 0;
  PreferenceStore& store = PreferenceStore::instance();
  auto tx = store.transaction();
  if (known) Album::recordPoem(store, a);
  if (AchievementRecorder* achievements = AchievementRecorder::current()) {
    achievements->SetAchievement(
        static_cast<AchievementType>(static_cast<int>(AchievementType::ACH_MONOLOGUE1) + poem),
        100);
  } else {
    // The key counts from 1 while poem counts from 0: poem 2 writes ACH_MONOLOGUE3.
    g->SetInt("ACH_MONOLOGUE" + std::to_string(poem + 1), 100);
  }
  tx.commit();

  if (Text* line = _completion.get()) {
    // The cast cuts the fraction off, so 0.999 shows as 99% and 100% needs full completion.
    const int percent = static_cast<int>(g->getCompletion() * 100.0f);
    line->text = tr("Completion") + completionSeparator() + std::to_string(percent) + "%";
  }
}

std::string SceneText::completionSeparator() {
  // The full-width colon belongs to Chinese text; English takes the plain one.
  const std::string& code = LocalisationService::instance().currentCode();
  return code.rfind("zh", 0) == 0 ? " ： " : " : ";
}

Routine SceneText::coShowPoem() {
  co_await LineShow::run(_poetry, _textArray, {1.5f, 1.0f, 0.25f, true});
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool("FadeOut", true);
}

void SceneText::Update() {
  if (!LevelTap::newTouch() || LevelTap::overUi() || LevelTap::shaking()) return;
  // Counted like every tap of the run; while the poem shows, it turns the line (no wrong tap).
  LevelTap::count(_canvas.get());
  // The list stays filled after the last line, so taps then are not wrong either.
  if (_textArray.empty()) LevelTap::wrong(&gameObject());
}

}  // namespace tess
