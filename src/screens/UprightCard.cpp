/*
 * Watches a phone's orientation and covers the screen with a built-in-code card while it is held
 * sideways. A frame hook compares the screen's shape with the card's state, and acts only when
 * they disagree: it shows the card, hides it, or rebuilds one that a scene load destroyed. Showing
 * also stops play, through the level's own pause when a level is running, otherwise by freezing
 * time and music. Hiding undoes only that second kind of stop.
 */
#include "screens/UprightCard.h"

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameButtons.h"

namespace tess {
// Named, so that its helpers never meet another file's in a unity batch.
namespace upright_card {

// The game's look: brown text on a cream card over a soft cream screen.
constexpr Color BROWN(0.36f, 0.29f, 0.26f, 1.0f);
constexpr Color SOFT(0.54f, 0.46f, 0.41f, 1.0f);
constexpr Color BACKDROP(0.96f, 0.93f, 0.88f, 1.0f);

// The default anchors place the element by its parent's centre at exactly `size`. With anchors {0,
// 0} to {1, 1} the size is added to the parent's, so a zero size fills it.
GameObject* element(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                    glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f}) {
  GameObject* o = GameObject::Create(name, parent).get();
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

void label(GameObject* o, const std::string& key, int fontSize, const Color& color) {
  auto* text = o->AddComponent<Text>();
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = color;
  text->raycastTarget = false;
  // Follows the language should it change while the card shows.
  o->AddComponent<LocalizedText>()->key = key;
  // Filled in at once, so the label has its words from the moment it is built.
  text->text = tr(key);
}

}  // namespace upright_card

UprightCard::UprightCard(Engine& engine) : engine_(engine) {
  // Before the drawing: the frame a phone turns is already drawn with the card.
  hook_ = engine_.addHook(FramePhase::Animation, [this] { onFrame(); });
}

UprightCard::~UprightCard() {
  // The hook's lambda holds `this`, so it must not outlive the object.
  engine_.removeHook(hook_);
}

bool UprightCard::sideways() {
  // A square screen counts as upright, and off a phone the answer is false whatever the window's
  // shape.
  return Input::isPhone() && Screen::width() > Screen::height();
}

bool UprightCard::shown() const {
  // The two can differ: after a scene load `active_` stays true while the handle is empty, until
  // onFrame() rebuilds the card.
  return active_ && card_.get() != nullptr;
}

void UprightCard::onFrame() {
  const bool want = sideways();
  if (want && !active_) {
    show();
  } else if (!want && active_) {
    hide();
  } else if (want && card_.get() == nullptr) {
    // A scene load took the card with it.
    card_ = build()->handle();
  }
}

void UprightCard::show() {
  active_ = true;
  log("The phone is held sideways: the game waits for it to be upright");
  card_ = build()->handle();
  GameButtons* level = GameButtons::self.get();
  GlobalObject* game = GlobalObject::existingInstance();
  if (level != nullptr && level->isActiveAndEnabled()) {
    // A level that is already paused is left as it is. `pausedFrontEnd_` stays false on this path,
    // so hide() leaves the level's pause alone.
    if (game == nullptr || !game->isPaused) level->OnGamePaused();
    return;
  }
  pausedFrontEnd_ = true;
  // Read before the freeze: a scale of 1 is kept here, becomes 0 below, and returns to 1 in
  // hide().
  timeScale_ = Time::timeScale();
  Time::setTimeScale(0.0f);
  if (game != nullptr) game->pauseBGM();
}

void UprightCard::hide() {
  active_ = false;
  if (GameObject* card = card_.get()) Destroy(card);
  card_ = {};
  if (pausedFrontEnd_) {
    // Cleared so that a later turn during a level doesn't restore this old scale.
    pausedFrontEnd_ = false;
    Time::setTimeScale(timeScale_);
    if (GlobalObject* game = GlobalObject::existingInstance()) game->resumeBGM();
  }
}

GameObject* UprightCard::build() {
  GameObject* root = upright_card::element("UprightCard", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f},
                                           {0.0f, 0.0f}, {1.0f, 1.0f});
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SORTING_ORDER;
  // Laid out for a phone held sideways.
  canvas->referenceResolution = {1920.0f, 1080.0f};
  canvas->matchWidthOrHeight = 0.5f;
  // The backdrop covers the screen and keeps every touch from the game.
  auto* backdrop = root->AddComponent<Image>();
  backdrop->color = upright_card::BACKDROP;
  backdrop->raycastTarget = true;

  GameObject* card = upright_card::element("Panel", root, {0.0f, 0.0f}, {1240.0f, 620.0f});
  auto* panel = card->AddComponent<Image>();
  panel->spriteName = "sprites/panel";
  panel->imageType = ImageType::Sliced;
  panel->sliceBorder = {60.0f, 75.0f, 66.0f, 60.0f};
  panel->sliceScale = 1.5f;
  panel->raycastTarget = true;
  // With centred pivots the picture spans x -520 to -320 and both texts -280 to 540, inside the
  // card's -620 to 620.
  upright_card::element("Phone", card, {-420.0f, 10.0f}, {200.0f, 300.0f})
      ->AddComponent<Image>()
      ->spriteName = "sprites/phone";
  upright_card::label(upright_card::element("Title", card, {130.0f, 110.0f}, {820.0f, 120.0f}),
                      "Upright.Title", 64, upright_card::BROWN);
  upright_card::label(upright_card::element("Text", card, {130.0f, -70.0f}, {820.0f, 200.0f}),
                      "Upright.Text", 44, upright_card::SOFT);
  return root;
}

}  // namespace tess
