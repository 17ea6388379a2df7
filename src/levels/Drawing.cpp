/*
 * Chooses which variant of a picture to show, remembers it for the later pick level and hands it
 * to the scene's animator. DrawingLevel::Start runs the shared sequence, while the derived levels
 * supply the draw and the collectible order. The choice lives in GlobalObject::drawState, one
 * entry per slot, with -1 for not yet drawn. Update has no winning target: a tap goes to a
 * collectible or counts as wrong.
 */
#include "levels/Drawing.h"

#include "core/GlobalObject.h"
#include "framework/LevelTap.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Trace.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/Text.h"
#include "play/LevelHelpers.h"

namespace tess {

using level::setActive;

// Counts the thresholds that v has reached, so a value equal to one belongs to the higher variant.
// With {0.33, 0.66}, 0.2 gives 0, 0.33 gives 1 and 0.9 gives 2.
int DrawingLevel::variantBelow(float v, std::initializer_list<float> thresholds) {
  int variant = 0;
  for (float t : thresholds) {
    if (v >= t) ++variant;
  }
  return variant;
}

void DrawingLevel::Start() {
  GlobalObject* g = GlobalObject::Instance();
  const auto index = static_cast<std::size_t>(slot());
  // New entries start as -1 and existing ones are kept. slot() must lie below DRAW_STATE_COUNT,
  // since the list grows no further than that.
  if (index >= g->drawState.size()) g->drawState.resize(GlobalObject::DRAW_STATE_COUNT, -1);
  // Drawn once per run: a replay, a continue and the hint scene show the same picture.
  const bool fresh = g->drawState[index] == -1;
  // Stored before the animator is looked up, so the choice stands even if the picture can't be
  // shown. drawVariant() must not return -1, which would read as undrawn.
  if (fresh) g->drawState[index] = drawVariant();
  const int variant = g->drawState[index];
  Trace::emit("drawing", {{"slot", slot()}, {"variant", variant}, {"drawn", fresh}});
  // Runs before the variant is set, so DrawDrag's TutorialOn is already in the animator when
  // DRAW_ID arrives.
  drawingStart();
  if (auto* animator = gameObject().GetComponent<Animator>()) {
    animator->SetInteger(DRAW_ID, variant);
  } else {
    log(gameObject().path(), ": the drawing level has no Animator; its drawing is not shown");
  }
}

void DrawingLevel::Update() {
  const auto touch = LevelTap::newTouch();
  if (!touch) return;
  if (LevelTap::overUi() || LevelTap::shaking()) return;
  // Counted before the collectibles are asked, so a tap that collects something counts too; taps
  // on the UI or during a shake don't.
  LevelTap::count(_canvas.get());
  if (level::offerToCollectibles(&gameObject(), *touch, collectibleOrder())) return;
  LevelTap::wrong(&gameObject());
}

int DrawDrag::variantOf(float v) {
  return variantBelow(v, {0.5f});
}

int DrawDrag::drawVariant() const {
  return variantOf(Random::value());
}

// The same dispatch as SecretItem::checkAndApply.
std::vector<TouchTakerKind> DrawDrag::collectibleOrder() const {
  return {TouchTakerKind::SecretItem};
}

void DrawDrag::drawingStart() {
  const bool tutorial = GlobalObject::Instance()->tutorialOn;
  if (Text* text = _tutorialText.get()) {
    text->text = tr("Tutorial.Text1");
    text->gameObject().SetActive(tutorial);
  }
  // Shown exactly when the tutorial text is not.
  setActive(_tutorialOff, !tutorial);
  if (auto* animator = gameObject().GetComponent<Animator>())
    animator->SetBool("TutorialOn", tutorial);
}

int DrawRain::variantOf(float v) {
  return variantBelow(v, {0.33f, 0.66f});
}

int DrawRain::drawVariant() const {
  return variantOf(Random::value());
}

std::vector<TouchTakerKind> DrawRain::collectibleOrder() const {
  return {TouchTakerKind::HPBonus, TouchTakerKind::SecretItem, TouchTakerKind::Monolog};
}

// The last variant gets the widest band: 0.65 gives 2 here but 1 in DrawRain.
int DrawTunnel::variantOf(float v) {
  return variantBelow(v, {0.3f, 0.6f});
}

int DrawTunnel::drawVariant() const {
  return variantOf(Random::value());
}

std::vector<TouchTakerKind> DrawTunnel::collectibleOrder() const {
  return {TouchTakerKind::HPBonus, TouchTakerKind::SecretItem, TouchTakerKind::Monolog};
}

int DrawStars::variantOf(float v) {
  return variantBelow(v, {0.3f, 0.6f});
}

int DrawStars::drawVariant() const {
  return variantOf(Random::value());
}

std::vector<TouchTakerKind> DrawStars::collectibleOrder() const {
  return {TouchTakerKind::Monolog, TouchTakerKind::HPBonus};
}

// The number is also a list index: Wash wins on the entry of _objList with this position.
int DrawWash::drawVariant() const {
  return Random::Range(0, VARIANTS);
}

std::vector<TouchTakerKind> DrawWash::collectibleOrder() const {
  return {TouchTakerKind::Monolog, TouchTakerKind::HPBonus, TouchTakerKind::SecretItem};
}

int DrawClothing::drawVariant() const {
  return Random::Range(0, VARIANTS);
}

std::vector<TouchTakerKind> DrawClothing::collectibleOrder() const {
  return {TouchTakerKind::HPBonus, TouchTakerKind::Monolog};
}

// Hands compares this number with the picture id its animation reports, so both must use the same
// numbering.
int DrawHands::drawVariant() const {
  return Random::Range(0, VARIANTS);
}

std::vector<TouchTakerKind> DrawHands::collectibleOrder() const {
  return {TouchTakerKind::HPBonus};
}

}  // namespace tess
