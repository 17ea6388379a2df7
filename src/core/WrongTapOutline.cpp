/*
 * Builds and drives a full-screen frame under a holder object. show looks the frame up by name
 * through find, has make build it if it is missing, then sets its alpha and switches its canvas on
 * or off. No pointer is stored between calls, so the object names are what tie make and find
 * together.
 */
#include "core/WrongTapOutline.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tess {
namespace {

// The frame's picture, drawn sliced so its rim keeps its width at any screen size.
constexpr const char* SPRITE = "sprites/outline_frame";
const glm::vec4 SLICE_BORDER{40.0f, 40.0f, 40.0f, 40.0f};

Image* make(GameObject& holder) {
  GameObject* root = GameObject::Create(WrongTapOutline::NAME, &holder).get();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = WrongTapOutline::SORTING_ORDER;
  canvas->matchWidthOrHeight = 0.5f;
  GameObject* frame = GameObject::Create("Frame", root).get();
  auto* rect = frame->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size stretch the frame over its whole parent.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  auto* image = frame->AddComponent<Image>();
  image->spriteName = SPRITE;
  image->imageType = ImageType::Sliced;
  image->sliceBorder = SLICE_BORDER;
  // Feedback only: taps go through it to whatever lies below.
  image->raycastTarget = false;
  // Stays inactive until show has set the colour.
  root->SetActive(false);
  return image;
}

}  // namespace

Image* WrongTapOutline::find(GameObject& holder) {
  GameObject* root = holder.Find(NAME);
  GameObject* frame = root != nullptr ? root->Find("Frame") : nullptr;
  return frame != nullptr ? frame->GetComponent<Image>() : nullptr;
}

void WrongTapOutline::show(GameObject& holder, float strength) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  Image* image = find(holder);
  if (image == nullptr) {
    // Hiding an outline that was never shown builds nothing.
    if (strength <= 0.0f) return;
    image = make(holder);
  }
  Color c = RED;
  // Strength replaces RED's own alpha: 0.4 draws at alpha 0.4, and 1.7 is clamped to 1.
  c.a = strength;
  image->color = c;
  if (GameObject* root = image->gameObject().parent()) root->SetActive(strength > 0.0f);
}

}  // namespace tess
