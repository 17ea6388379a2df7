#include "play/Difficulty.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "core/PracticeSession.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {

void Difficulty::Awake() {
  auto& prefs = PreferenceStore::instance();
  if (!prefs.HasKey(key) && !PracticeSession::practising()) prefs.SetFloat(key, 0.0f);
  // Read as stored: a value set from the debug panel may lie outside 0..1 until the next change
  // (only a damaged store holds one beyond the limit, or one that is not a number).
  _value = prefs.GetFloatClamped(key, -GlobalObject::STORED_DIFFICULTY_LIMIT,
                                 GlobalObject::STORED_DIFFICULTY_LIMIT);
}

void Difficulty::Start() {
  OnStart.Invoke(_value);
}

void Difficulty::SetValue(float v) {
  _value = std::clamp(v, 0.0f, 1.0f);
  store();
}

void Difficulty::Succeed() {
  SetValue(_value + WIN_STEP);
}

void Difficulty::Failed() {
  SetValue(_value - LOSS_STEP);
}

void Difficulty::store() {
  // A level played alone from the album plays at its stored difficulty and leaves it there.
  if (PracticeSession::practising()) return;
  PreferenceStore::instance().SetFloat(key, _value);
}

}  // namespace tess
