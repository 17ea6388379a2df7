/*
 * Keeps a selected index within the options, mirrors it in the caption, and builds the open list
 * as ordinary UI objects under the top canvas. A click on an entry goes through its owner handle
 * to OnListPressed, which closes the list and then selects. The list handle is the only record of
 * being open, so Show sets it and Hide clears it.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tess {
namespace {

// In front of every canvas the game sets up.
constexpr int listSortingOrder = 30000;

// Anchors on opposite corners with no extra size make the object fill its parent.
RectTransform* stretchFull(GameObject& o) {
  auto* rt = o.AddComponent<RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->sizeDelta = {0.0f, 0.0f};
  return rt;
}

}  // namespace

void Dropdown::Awake() {
  value = clampIndex(value);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The list hangs under the top canvas, not under the drop-down, so it would stay on screen if it
  // were not closed here.
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() {
  Hide();
}

void Dropdown::OnPointerClick() {
  if (!IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

int Dropdown::clampIndex(int index) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With three options, 7 becomes 2 and -4 becomes 0.
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
  const int old = value;
  SetValueWithoutNotify(index);
  // Compares after clamping: with three options and value 2, asking for 9 gives 2 again and
  // listeners hear nothing. The caption is already up to date when they are called.
  if (value != old) onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value = clampIndex(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get()) {
    caption->text =
        options.empty() ? std::string() : options[static_cast<size_t>(clampIndex(value))];
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Goes back to 0 without calling onValueChanged.
  value = 0;
  RefreshShownValue();
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled()) return;
  Canvas* top = gameObject().GetComponentInParent<Canvas>();
  if (top == nullptr) return;
  top = top->rootCanvas();

  const Rect own = RectTransform::screenRectOf(gameObject());
  const float unit = top->scaleFactor();
  const float itemPixels = itemHeight > 0.0f ? itemHeight * unit : own.height;
  const float listPixels = itemPixels * static_cast<float>(options.size());
  // Screen y grows upwards and own.y is the bottom edge. At own.y 300, five items of 60 pixels
  // just fit below; a sixth sends the list above.
  const bool below = own.y - listPixels >= 0.0f;
  const int fontSize = captionText ? captionText->fontSize : 14;

  GameObject* list = GameObject::Create("Dropdown List", &top->gameObject()).get();
  list_ = list->handle();
  stretchFull(*list);
  auto* canvas = list->AddComponent<Canvas>();
  // Without the override the nested canvas would take its parent's order and ignore the one set
  // here.
  canvas->overrideSorting = true;
  canvas->sortingOrder = listSortingOrder;
  auto* blocker = list->AddComponent<Image>();
  // Invisible, but it covers the screen to catch presses beside the items; its entry keeps index
  // -1, which means close without selecting.
  blocker->color = Color::clear();
  auto* blockerEntry = list->AddComponent<DropdownListEntry>();
  blockerEntry->owner = handle<Dropdown>();

  for (size_t i = 0; i < options.size(); ++i) {
    // Option 0 is on top either way. Opening above with own.y 100, height 60 and three items of
    // 60, the tops are 340, 280 and 220, so the last item ends at 160, the drop-down's upper edge.
    const float itemTop =
        below ? own.y - itemPixels * static_cast<float>(i)
              : own.y + own.height + listPixels - itemPixels * static_cast<float>(i);
    GameObject* item =
        GameObject::Create("Item " + std::to_string(i) + ": " + options[i], list).get();
    auto* rt = item->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    // Placed in screen pixels under the drop-down, wherever the safe area lies.
    rt->bleed = true;
    // Pixels are divided by the scale because the canvas multiplies reference units by it again.
    rt->anchoredPosition = glm::vec2(own.x, itemTop - itemPixels) / unit;
    rt->sizeDelta = glm::vec2(own.width, itemPixels) / unit;
    item->AddComponent<Image>();
    auto* entry = item->AddComponent<DropdownListEntry>();
    entry->owner = handle<Dropdown>();
    entry->index = static_cast<int>(i);

    GameObject* label = GameObject::Create("Item Label", item).get();
    stretchFull(*label);
    auto* text = label->AddComponent<Text>();
    text->text = options[i];
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = Color::black();
    // Lets a press on the words reach the item, which holds the entry.
    text->raycastTarget = false;
  }
}

void Dropdown::Hide() {
  GameObject* list = list_.get();
  // Cleared before the list is touched, so a further Hide finds nothing to do.
  list_.reset();
  if (list == nullptr) return;
  // Hidden at once so that no pointer finds it before it is removed at the end of the frame.
  list->SetActive(false);
  Destroy(list);
}

void Dropdown::OnListPressed(int index) {
  // Closed first, so listeners of the change see the drop-down already shut.
  Hide();
  if (index >= 0) setValue(index);
}

void DropdownListEntry::OnPointerClick() {
  if (Dropdown* d = owner.get()) d->OnListPressed(index);
}

}  // namespace tess
