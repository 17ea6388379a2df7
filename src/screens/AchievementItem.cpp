/*
 * Shows one achievement record through whichever display parts the row has, skipping a part whose
 * handle is empty. Nothing here watches the record, so UpdateUI has to run again after data
 * changes.
 */
#include "screens/AchievementItem.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tess {
namespace {

void setText(const Handle<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void setBar(const Handle<Image>& bar, float share) {
  if (!bar) return;
  // A filled bar shows its share of the picture, so its rounded end stays inside the track.
  if (bar->imageType == ImageType::Filled) {
    bar->fillAmount = share;
    return;
  }
  Transform& t = bar->transform();
  glm::vec3 scale = t.localScale();
  // Only x changes, so the bar keeps its scale in y and z.
  scale.x = share;
  t.setLocalScale(scale);
}

}  // namespace

void AchievementItem::UpdateUI() {
  const std::string id = achievementIdentifier(data.type);
  if (data.achieved <= 0) {
    // Emptied because a row wiped back to 0 may still show the real name here.
    setText(title_smaller, "");
    if (icon) icon->spriteName = "Achievement/ACH_SECRET";
    setText(title, tr("Achievement.Unlocked"));
    setText(desc, tr("Achievement.Secret"));
    setBar(progress, 0.0f);
    setText(percentage, "0%");
    return;
  }
  if (icon) icon->spriteName = "Achievement/" + id;
  setText(title, data.name);
  setText(title_smaller, data.name);
  setText(desc, data.desc);
  // An achieved value of 45 gives a share of 0.45 and the text "45%".
  setBar(progress, static_cast<float>(data.achieved) / 100.0f);
  setText(percentage, std::to_string(data.achieved) + "%");
}

}  // namespace tess
