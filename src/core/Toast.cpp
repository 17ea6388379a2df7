/*
 * Builds, shows and fades a one-line message card. The show call finds the toast under its holder
 * or has makeToast build it, sets the text, refills remaining_ and activates the object. Update
 * runs remaining_ down and switches the object off at zero, leaving it for the next show. The
 * opacity comes from remaining_ alone, so there is no separate fade state to keep in step. Card
 * and line are looked up by the object names makeToast gives them, so both sides must change
 * together.
 */
#include "core/Toast.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LargerTextBox.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tess {
namespace {

// The card of the game's panels, its corners kept at any size (left, bottom, right, top).
constexpr const char* TOAST_CARD = "sprites/panel";
const glm::vec4 TOAST_CARD_BORDER{60.0f, 75.0f, 66.0f, 60.0f};
constexpr float TOAST_SLICE_SCALE = 0.75f;
// Just under the in-level display's buttons, over the level's banner: a level's targets lie
// below it, and the banner was read when the level opened.
const glm::vec2 TOAST_POSITION{0.0f, -250.0f};
const glm::vec2 TOAST_SIZE{900.0f, 150.0f};
constexpr int TOAST_FONT_SIZE = 40;
constexpr Color TOAST_BROWN{0.357f, 0.29f, 0.259f, 1.0f};

Toast* makeToast(GameObject& holder) {
  GameObject* root = GameObject::Create(Toast::NAME, &holder).get();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = Toast::SORTING_ORDER;
  canvas->matchWidthOrHeight = 0.5f;
  GameObject* card = GameObject::Create("Card", root).get();
  auto* rect = card->AddComponent<RectTransform>();
  // Anchored to the top centre with the pivot in its middle: the card's centre sits 250 units
  // below the top edge and, at 150 high, it covers 175 to 325.
  rect->anchorMin = {0.5f, 1.0f};
  rect->anchorMax = {0.5f, 1.0f};
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = TOAST_POSITION;
  rect->sizeDelta = TOAST_SIZE;
  auto* image = card->AddComponent<Image>();
  image->spriteName = TOAST_CARD;
  image->imageType = ImageType::Sliced;
  image->sliceBorder = TOAST_CARD_BORDER;
  image->sliceScale = TOAST_SLICE_SCALE;
  image->raycastTarget = false;
  GameObject* line = GameObject::Create("Text", card).get();
  auto* lineRect = line->AddComponent<RectTransform>();
  lineRect->anchorMin = {0.0f, 0.0f};
  lineRect->anchorMax = {1.0f, 1.0f};
  // The anchors stretch over the card, so a negative size is a margin: 900 - 60 by 150 - 30 leaves
  // 840 by 120 for the text.
  lineRect->sizeDelta = {-60.0f, -30.0f};
  auto* text = line->AddComponent<Text>();
  text->fontSize = TOAST_FONT_SIZE;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = TOAST_BROWN;
  text->raycastTarget = false;
  // The card is cut to its one line: with larger text it grows whole.
  card->AddComponent<LargerTextBox>();
  return root->AddComponent<Toast>();
}

Text* toastLine(GameObject& root) {
  GameObject* card = root.Find("Card");
  GameObject* line = card != nullptr ? card->Find("Text") : nullptr;
  return line != nullptr ? line->GetComponent<Text>() : nullptr;
}

}  // namespace

void Toast::show(const std::string& text) {
  if (GlobalObject* game = GlobalObject::existingInstance()) show(game->gameObject(), text);
}

void Toast::show(GameObject& holder, const std::string& text) {
  GameObject* root = holder.Find(NAME);
  Toast* toast = root != nullptr ? root->GetComponent<Toast>() : makeToast(holder);
  if (toast == nullptr) return;
  if (Text* line = toastLine(toast->gameObject())) line->text = text;
  toast->remaining_ = SHOWN_SECONDS;
  // Painted before activation: with remaining_ full the opacity is 0, so a reused card does not
  // appear with its old opacity, and one replaced midway fades in again.
  toast->paint();
  toast->gameObject().SetActive(true);
}

Toast* Toast::shown(GameObject& holder) {
  GameObject* root = holder.Find(NAME);
  // A finished toast stays under the holder, inactive, so finding it does not yet mean it is
  // shown.
  if (root == nullptr || !root->activeSelf()) return nullptr;
  return root->GetComponent<Toast>();
}

std::string Toast::text() const {
  Text* line = toastLine(gameObject());
  return line != nullptr ? line->text : std::string();
}

void Toast::Update() {
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0.0f) {
    remaining_ = 0.0f;
    gameObject().SetActive(false);
    return;
  }
  paint();
}

void Toast::paint() {
  // Fades in over its first moment and out over its last.
  const float shownFor = SHOWN_SECONDS - remaining_;
  // The nearer end decides: 0.1 seconds in gives 0.1 / 0.2 = 0.5, the middle gives 1 / 0.2 = 5,
  // held to 1, and 0.05 seconds left gives 0.25.
  const float alpha = std::clamp(std::min(shownFor, remaining_) / FADE_SECONDS, 0.0f, 1.0f);
  GameObject& root = gameObject();
  if (GameObject* card = root.Find("Card")) {
    if (auto* image = card->GetComponent<Image>()) image->color = Color(1.0f, 1.0f, 1.0f, alpha);
  }
  if (Text* line = toastLine(root)) {
    Color c = TOAST_BROWN;
    c.a = alpha;
    line->color = c;
  }
}

}  // namespace tess
