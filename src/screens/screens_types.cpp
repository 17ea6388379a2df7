// The component types of the front end and meta screens, their scene fields and the methods data
// may call. The GlobalObject adds AchievementManager by this name at start-up and calls its
// "LoadData" or "ResetAchievements", so the core never includes the screens.
#include "screens/screens_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Achievement.h"
#include "screens/AchievementItem.h"
#include "screens/AchievementManager.h"

namespace tess {

void registerScreensTypes() {
  auto& r = TypeRegistry::global();
  r.add<AchievementManager>("AchievementManager")
      .method("LoadData", &AchievementManager::LoadData)
      .method("ResetAchievements", &AchievementManager::ResetAchievements);
  r.add<AchievementItem>("AchievementItem")
      .field("icon", &AchievementItem::icon)
      .field("title", &AchievementItem::title)
      .field("title_smaller", &AchievementItem::title_smaller)
      .field("desc", &AchievementItem::desc)
      .field("percentage", &AchievementItem::percentage)
      .field("progress", &AchievementItem::progress)
      .method("UpdateUI", &AchievementItem::UpdateUI);
  r.add<Achievement>("Achievement")
      .field("content", &Achievement::content)
      .field("item", &Achievement::item)
      .method("UpdateUI", &Achievement::UpdateUI)
      .method("OnHomeClicked", &Achievement::OnHomeClicked)
      .method("OnClearClicked", &Achievement::OnClearClicked);
}

}  // namespace tess
