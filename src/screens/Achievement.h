// The achievement list screen ("AchievementScene"): one row per achievement in display order,
// made from a row template under the scrolling content, with a button home and one that wipes
// every achievement.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class AchievementItem;
class GameObject;

class Achievement : public Behaviour {
 public:
  // Height of one row in the list.
  static constexpr float ROW_HEIGHT = 180.0f;
  static constexpr float CONTENT_WIDTH = 1024.0f;

  // The scrolling content the rows go under.
  Handle<GameObject> content;
  // The row template: a scene object with an AchievementItem, copied once per row.
  Handle<AchievementItem> item;

  void Start() override;

  // Gives every row its record afresh and refreshes it.
  void UpdateUI();
  // The home button.
  void OnHomeClicked();
  // The clear button: every achievement back to 0.
  void OnClearClicked();

  // The rows made by Start, in display order.
  const std::vector<Handle<AchievementItem>>& rows() const { return _rows; }

 private:
  std::vector<Handle<AchievementItem>> _rows;
};

}  // namespace tess
