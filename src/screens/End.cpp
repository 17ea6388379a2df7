#include "screens/End.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ComputeScore.h"
#include "screens/ScreenUi.h"

namespace tess {

void End::Start() {
  // The finished run's result is known now: it is stored together with the removal of the saved
  // run, in one commit, so a quit during the tally loses neither.
  PreferenceStore& store = PreferenceStore::instance();
  {
    auto tx = store.transaction();
    store.DeleteKey("SaveTag");
    if (auto* tally = GetComponent<ComputeScore>()) tally->storeEndingResult();
    if (!tx.commit()) log("End: the result could not reach the disk; it is kept in memory");
  }
  GlobalObject::Instance()->score = 0;
  ScreenUi::setText(_theEnd, ScreenUi::text("TheEnd"));
  if (auto* tally = GetComponent<ComputeScore>()) tally->Compute(true);
  ScreenUi::onClick(screenButton, [this] {
    if (auto* animator = GetComponent<Animator>()) animator->SetBool("GoHome", true);
  });
}

void End::OnScoreComputed() {
  StartCoroutine(coShowTheEnd());
}

Routine End::coShowTheEnd() {
  const ScreenUi::OverStep fadeIn = [this](float f) {
    if (Text* t = _theEnd.get())
      t->color = Color(0.0f, 0.0f, 0.0f, 0.5f * std::clamp(f, 0.0f, 1.0f));
  };
  co_await ScreenUi::coOver(1.0f, fadeIn);
  if (auto* animator = GetComponent<Animator>()) animator->SetBool("Share", true);
  // Enabled after the fade, so the title is fully in before the button is offered.
  ScreenUi::setActive(screenButton, true);
}

}  // namespace tess
