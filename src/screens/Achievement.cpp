/*
 * Builds the achievement rows once in Start and afterwards only refreshes them. Each row holds its
 * own copy of a record, so a change in the manager reaches the screen only when UpdateUI copies
 * the records again and has the rows redraw.
 */
#include "screens/Achievement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/AchievementItem.h"
#include "screens/AchievementManager.h"
#include "screens/ScreenUi.h"

namespace tess {

void Achievement::Start() {
  AchievementManager& manager = AchievementManager::current();
  manager.LoadData();
  const int n = manager.GetCount();
  if (!content || !item) {
    log("Achievement list: ", !content ? "content" : "item", " is not set; no rows shown");
    return;
  }
  if (auto* rect = content->GetComponent<RectTransform>()) {
    // The height makes room for every record: 32 at 100 each give 3200, with row 3 placed at y =
    // -300.
    rect->sizeDelta = {CONTENT_WIDTH, static_cast<float>(n) * ROW_HEIGHT};
  }
  for (int i = 0; i < n; ++i) {
    GameObject* row = Instantiate(item->gameObject(), content.get()).get();
    if (row == nullptr) continue;
    row->SetActive(true);
    // The layout reads the row's rectangle, so the offset goes there too.
    ScreenUi::setLocalPosition(row, {0.0f, -ROW_HEIGHT * static_cast<float>(i), 0.0f});
    auto* rowItem = row->GetComponent<AchievementItem>();
    if (rowItem == nullptr) continue;
    rowItem->data = manager.GetAchievement(i);
    rowItem->UpdateUI();
    _rows.push_back(rowItem->handle<AchievementItem>());
  }
}

void Achievement::UpdateUI() {
  const AchievementManager& manager = AchievementManager::current();
  for (size_t i = 0; i < _rows.size(); ++i) {
    // A handle is empty once its row has been destroyed; such a row is passed over.
    if (!_rows[i]) continue;
    _rows[i]->data = manager.GetAchievement(static_cast<int>(i));
    _rows[i]->UpdateUI();
  }
}

void Achievement::OnHomeClicked() {
  SceneManager::LoadScene("HomeScene");
}

void Achievement::OnClearClicked() {
  // ResetAchievements reloads the records itself, so UpdateUI can copy them straight away. During
  // practice it returns early and the records stay as they were.
  AchievementManager::current().ResetAchievements();
  UpdateUI();
}

}  // namespace tess
