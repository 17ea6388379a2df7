/*
 * Splits the translated tutorial text into lines, shows them from a coroutine and then leaves
 * through the Skip button's own handler, whose flag lets only the first call load the level.
 */
#include "play/Tutorial.h"

#include "core/GlobalObject.h"
#include "platform/i18n/LocalisationService.h"
#include "play/LineShow.h"

namespace tess {

void Tutorial::Start() {
  _textArray = LineShow::split(tr("Tutorial.Text"));
  StartCoroutine(coShowTutorial());
}

Routine Tutorial::coShowTutorial() {
  co_await LineShow::run(_centerText, _textArray, {0.0f, 4.0f, 1.0f, true});
  OnClickedSkip();
}

void Tutorial::OnClickedSkip() {
  if (_leaving) return;
  _leaving = true;
  GlobalObject* g = GlobalObject::Instance();
  g->setCurrentLevelID(FIRST_LEVEL_ROW);
  g->LoadLevel(FIRST_LEVEL_ROW);
}

}  // namespace tess
