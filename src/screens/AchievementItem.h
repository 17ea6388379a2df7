// One row of the achievement list: the icon, the name (in two sizes), the description, a progress
// bar scaled along x and the percentage. A row still at 0 shows the secret look instead, so the
// list does not give away what is left to find.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "screens/AchievementManager.h"

namespace tess {

class Image;
class Text;

class AchievementItem : public Behaviour {
 public:
  Handle<Image> icon;
  Handle<Text> title;
  Handle<Text> title_smaller;
  Handle<Text> desc;
  Handle<Text> percentage;
  // The bar: its x scale is the share achieved.
  Handle<Image> progress;
  // The record this row shows.
  Achievement_t data{AchievementType::ACH_INGOING, ""};

  void Start() override { UpdateUI(); }

  // Shows the record as it stands.
  void UpdateUI();
};

}  // namespace tess
