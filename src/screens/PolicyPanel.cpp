#include "screens/PolicyPanel.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tess {

namespace {

// The game's look: brown text on a cream card, orange buttons with cream labels.
constexpr Color BROWN(0.36f, 0.29f, 0.26f, 1.0f);
constexpr Color SOFT(0.54f, 0.46f, 0.41f, 1.0f);
constexpr Color CREAM(1.0f, 0.973f, 0.933f, 1.0f);
constexpr Color DIM(0.11f, 0.14f, 0.25f, 0.6f);

// An element centred at pos in its parent (reference units), or stretched between anchors.
GameObject* element(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size,
                    glm::vec2 anchorMin = {0.5f, 0.5f}, glm::vec2 anchorMax = {0.5f, 0.5f},
                    glm::vec2 pivot = {0.5f, 0.5f}) {
  GameObject* o = GameObject::Create(name, parent).get();
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

Text* label(GameObject* o, const std::string& key, int fontSize, TextAnchor alignment,
            const Color& color) {
  auto* text = o->AddComponent<Text>();
  text->text = tr(key);
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

Image* picture(GameObject* o, const std::string& sprite, bool catchesPointer) {
  auto* image = o->AddComponent<Image>();
  image->spriteName = sprite;
  image->raycastTarget = catchesPointer;
  return image;
}

void button(const std::string& name, GameObject* parent, glm::vec2 pos, const std::string& key,
            Handle<PolicyPanel> owner, void (PolicyPanel::*pressed)()) {
  GameObject* o = element(name, parent, pos, {360.0f, 120.0f});
  picture(o, "sprites/button", true);
  o->AddComponent<Button>()->onClick.AddListener([owner, pressed](const Value&) {
    if (PolicyPanel* p = owner.get()) (p->*pressed)();
  });
  label(element("Label", o, {0.0f, 0.0f}, {-40.0f, -20.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}), key, 48,
        TextAnchor::MiddleCenter, CREAM);
}

}  // namespace

GameObject* PolicyPanel::Show(std::function<void()> agree, std::function<void()> decline) {
  GameObject* root =
      element("PolicyPanel", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SORTING_ORDER;
  canvas->matchWidthOrHeight = 0.5f;
  // The backdrop dims the scene and keeps its touches away from it.
  root->AddComponent<Image>()->color = DIM;
  auto* panel = root->AddComponent<PolicyPanel>();
  panel->_agree = std::move(agree);
  panel->_decline = std::move(decline);
  const Handle<PolicyPanel> owner = panel->handle<PolicyPanel>();

  // A 960 x 1400 card; what it holds stays inside its inner border (91 units from its top and
  // 154 from its bottom at this height, the shadow included).
  GameObject* card = element("Panel", root, {0.0f, 0.0f}, {960.0f, 1400.0f});
  Image* cardPicture = picture(card, "sprites/panel", true);
  // Its corners, inner line and shadow unstretched (the picture's pixels).
  cardPicture->imageType = ImageType::Sliced;
  cardPicture->sliceBorder = {60.0f, 75.0f, 66.0f, 60.0f};
  cardPicture->sliceScale = 1.5f;
  label(element("Title", card, {0.0f, 540.0f}, {800.0f, 100.0f}), "Policy.Title", 64,
        TextAnchor::MiddleCenter, BROWN);

  // The whole text in a box that scrolls; a line of room below its last line.
  GameObject* view = element("Text", card, {0.0f, 65.0f}, {820.0f, 810.0f});
  picture(view, "", true)->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
  view->AddComponent<RectMask2D>();
  GameObject* content = element("Content", view, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f},
                                {1.0f, 1.0f}, {0.5f, 1.0f});
  Text* text = label(content, "Policy.Text", 38, TextAnchor::UpperLeft, BROWN);
  content->GetComponent<RectTransform>()->sizeDelta.y =
      text->preferredHeight() + text->lineHeight();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>()->handle<RectTransform>();
  scroll->scrollSensitivity = 2.0f * std::max(text->lineHeight(), 1.0f);
  GameObject* scrollLine = element("Scroll", card, {0.0f, -375.0f}, {800.0f, 52.0f});
  label(scrollLine, "Policy.Scroll", 36, TextAnchor::MiddleCenter, SOFT);
  panel->_scroll = scroll->handle<ScrollRect>();
  panel->_scrollLine = scrollLine->handle();

  button("Decline", card, {-200.0f, -470.0f}, "Policy.Decline", owner, &PolicyPanel::OnDecline);
  button("Agree", card, {200.0f, -470.0f}, "Policy.Agree", owner, &PolicyPanel::OnAgree);
  return root;
}

std::function<void(std::function<void()>, std::function<void()>)> PolicyPanel::presenter() {
  return [](std::function<void()> agree, std::function<void()> decline) {
    Show(std::move(agree), std::move(decline));
  };
}

void PolicyPanel::Update() {
  GameObject* line = _scrollLine.get();
  ScrollRect* scroll = _scroll.get();
  if (line == nullptr || scroll == nullptr || !line->activeSelf()) return;
  // Within a hair of the end (or nothing to scroll): the whole text has been in sight.
  constexpr float END = 0.995f;
  if (scroll->scrollRange().y <= 0.0f || scroll->normalizedPosition().y >= END)
    line->SetActive(false);
}

void PolicyPanel::OnAgree() {
  answer(_agree);
}

void PolicyPanel::OnDecline() {
  answer(_decline);
}

void PolicyPanel::answer(std::function<void()>& chosen) {
  if (!_agree && !_decline) return;  // one answer per panel
  std::function<void()> call = std::move(chosen);
  _agree = nullptr;
  _decline = nullptr;
  if (call) call();
  Destroy(&gameObject());
}

}  // namespace tess
