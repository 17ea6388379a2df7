// A drop-down: a caption showing the selected option and, when clicked, a list of every option
// laid over the screen. Picking an option closes the list, selects it and calls onValueChanged
// with its index; a press anywhere else closes the list and changes nothing.
//
// The open list is an object "Dropdown List" under the top canvas, drawn in front of everything;
// it covers the screen (the press-anywhere-else blocker) and holds one child per option,
// "Item <i>: <text>", below the drop-down (above it when there is no room below).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace tess {

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  int value = 0;
  Handle<Text> captionText;
  // The height of one item in reference units; 0: the drop-down's own height.
  float itemHeight = 0.0f;
  Event onValueChanged;  // argument: the selected index

  // Awake for scene data, Start again for drop-downs set up in code after they were added.
  void Awake() override;
  void Start() override { Awake(); }
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick() override;

  // Selects an option (clamped to the list); listeners hear only of a real change.
  void setValue(int index);
  void SetValueWithoutNotify(int index);
  // The caption shows the selected option's text.
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  // The open list, or nullptr.
  GameObject* list() const { return list_.get(); }

  // Called by the list's entries: an option picked, or -1 for a press beside the list.
  void OnListPressed(int index);

 private:
  int clampIndex(int index) const;
  Handle<GameObject> list_;
};

// One entry of an open drop-down list (an option, or the blocker around the list).
class DropdownListEntry : public Selectable {
 public:
  Handle<Dropdown> owner;
  int index = -1;

  void OnPointerClick() override;
};

}  // namespace tess
