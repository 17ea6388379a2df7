/*
 * Connects the comfort switches and the game speed button to the stored settings. Start() fills
 * the controls from the store; after that each handler loads the settings, changes one value,
 * stores and applies them and plays a sound. The panel keeps no copy of its own, so the store is
 * the one source of the values.
 */
#include "screens/ComfortPanel.h"

#include "core/ComfortSettings.h"
#include "core/GlobalObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tess {
namespace {

// Sets the switch without its change event; otherwise filling the panel would run the handlers,
// which store the settings and play the sound.
void show(const Handle<Toggle>& toggle, bool on) {
  if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

// Stores and applies the settings with one of them changed.
void change(bool ComfortSettings::*setting, bool on) {
  PreferenceStore& store = PreferenceStore::instance();
  // The whole set is loaded afresh, so storing it back keeps the other settings as they were last
  // saved.
  ComfortSettings settings = ComfortSettings::load(store);
  settings.*setting = on;
  settings.store(store);
  settings.apply();
  GlobalObject::Instance()->PlayEffect("Pencil2", 0.5f);
}

}  // namespace

void ComfortPanel::Start() {
  const ComfortSettings settings = ComfortSettings::load(PreferenceStore::instance());
  show(largerText, settings.largerText);
  show(reducedMotion, settings.reducedMotion);
  show(strongHighlight, settings.strongHighlight);
  show(vibration, settings.vibration);
  if (Text* label = gameSpeedText.get()) label->text = gameSpeedLabel(settings.gameSpeedPercent);
}

std::string ComfortPanel::gameSpeedLabel(int percent) {
  return std::to_string(percent) + " %";
}

void ComfortPanel::OnGameSpeed() {
  PreferenceStore& store = PreferenceStore::instance();
  ComfortSettings settings = ComfortSettings::load(store);
  // The step starts from the stored percent, not from the label, so the label is only ever output.
  settings.gameSpeedPercent = ComfortSettings::nextGameSpeed(settings.gameSpeedPercent);
  settings.store(store);
  settings.apply();
  if (Text* label = gameSpeedText.get()) label->text = gameSpeedLabel(settings.gameSpeedPercent);
  GlobalObject::Instance()->PlayEffect("Pencil2", 0.5f);
}

void ComfortPanel::OnLargerText(bool on) {
  change(&ComfortSettings::largerText, on);
}

void ComfortPanel::OnReducedMotion(bool on) {
  change(&ComfortSettings::reducedMotion, on);
}

void ComfortPanel::OnStrongHighlight(bool on) {
  change(&ComfortSettings::strongHighlight, on);
}

void ComfortPanel::OnVibration(bool on) {
  change(&ComfortSettings::vibration, on);
}

}  // namespace tess
