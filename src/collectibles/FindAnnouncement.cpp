/*
 * Turns a find into a short on-screen message: one set of functions looks up the translated line,
 * the other shows that line as a toast. The text is looked up again at each call, and nothing is
 * kept between calls.
 */
#include "collectibles/FindAnnouncement.h"

#include "core/GlobalObject.h"
#include "core/Toast.h"
#include "platform/i18n/LocalisationService.h"

namespace tess {

std::string FindAnnouncement::heartLine() {
  return tr("Find.Heart");
}

std::string FindAnnouncement::thoughtLine() {
  return tr("Find.Thought");
}

std::string FindAnnouncement::keepsakeLine(SecretItem::eType type) {
  switch (type) {
    case SecretItem::eType::Flower:
      return tr("Find.Keepsake.Flower");
    case SecretItem::eType::Bloon:
      return tr("Find.Keepsake.Balloon");
    case SecretItem::eType::Coin:
      return tr("Find.Keepsake.Coin");
    case SecretItem::eType::Crane:
      return tr("Find.Keepsake.Crane");
    case SecretItem::eType::Milk:
      return tr("Find.Keepsake.Milk");
    case SecretItem::eType::Letter:
      return tr("Find.Keepsake.Letter");
    case SecretItem::eType::Marker:
      return tr("Find.Keepsake.Marker");
    case SecretItem::eType::Umbrella:
      return tr("Find.Keepsake.Umbrella");
    case SecretItem::eType::Watch:
      return tr("Find.Keepsake.Watch");
    // These two have no line, so they leave the switch and get the empty string below, which
    // keepsake() takes as nothing to announce.
    case SecretItem::eType::HPBonus:
    case SecretItem::eType::Unknown:
      break;
  }
  return {};
}

std::string FindAnnouncement::picturePieceLine() {
  return tr("Find.PicturePiece");
}

void FindAnnouncement::heart() {
  Toast::show(heartLine());
}

void FindAnnouncement::thought() {
  Toast::show(thoughtLine());
}

void FindAnnouncement::keepsake(SecretItem::eType type) {
  const std::string line = keepsakeLine(type);
  // Without this test an HPBonus or Unknown find would pass an empty text to the toast.
  if (!line.empty()) Toast::show(line);
}

void FindAnnouncement::picturePiece() {
  // With no existing GlobalObject the sound is skipped, but the toast still shows.
  if (GlobalObject* game = GlobalObject::existingInstance()) game->PlayEffect("Bonus", 0.5f);
  Toast::show(picturePieceLine());
}

}  // namespace tess
