/*
 * Rebuilds the list of completed achievements from the days recorded in the album. Each call
 * destroys the rows of the call before, reloads the achievement texts, then walks the manager's
 * list in order and makes a row from the template for each type that has a day. The number of rows
 * made so far sets the next row's position, the content's height and the count in the summary.
 */
#include "screens/AlbumAchievements.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AchievementManager.h"
#include "screens/AlbumRow.h"
#include "screens/ScreenUi.h"

namespace tess {

void AlbumAchievements::fill(const Album::Contents& contents) {
  if (!content || !item) return;
  for (const auto& row : rows_)
    if (AlbumRow* r = row.get()) Destroy(&r->gameObject());
  rows_.clear();

  AchievementManager& manager = AchievementManager::current();
  // The names and descriptions in the language the game runs in.
  manager.LoadData();
  for (int i = 0; i < manager.GetCount(); ++i) {
    const Achievement_t& record = manager.GetAchievement(i);
    // Looked up by the achievement's type, not by its place i in the list, so the two orders may
    // differ.
    const std::string& day = contents.achievements[static_cast<std::size_t>(record.type)];
    if (day.empty()) continue;
    GameObject* row = Instantiate(item->gameObject(), content.get()).get();
    if (row == nullptr) continue;
    row->SetActive(true);
    // rows_ holds just the rows already placed, so skipped achievements leave no gap: with two
    // rows above, y is -130 * 2 = -260.
    ScreenUi::setLocalPosition(row, {0.0f, -ROW_HEIGHT * static_cast<float>(rows_.size()), 0.0f});
    auto* r = row->GetComponent<AlbumRow>();
    if (r == nullptr) continue;
    r->setIcon("Achievement/" + achievementIdentifier(record.type));
    r->setTexts(record.name, record.desc,
                ScreenUi::withValue(ScreenUi::text("Album.CompletedOn"), "{date}", day));
    r->setButton("", {});
    rows_.push_back(r->handle<AlbumRow>());
  }
  if (auto* rect = content->GetComponent<RectTransform>())
    rect->sizeDelta = {CONTENT_WIDTH, ROW_HEIGHT * static_cast<float>(rows_.size())};
  const std::string line = ScreenUi::withValue(ScreenUi::text("Album.AchievementCount"), "{n}",
                                               std::to_string(rows_.size()));
  ScreenUi::setText(summary,
                    rows_.empty()
                        ? ScreenUi::text("Album.NoAchievements")
                        : ScreenUi::withValue(line, "{total}", std::to_string(manager.GetCount())));
}

}  // namespace tess
