/*
 * Writes what a page gives it into the parts of one list row. Empty strings carry meaning here: an
 * empty sprite hides the icon and an empty label hides the button, so a page can fill the same row
 * again when its state changes.
 */
#include "screens/AlbumRow.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenUi.h"

namespace tess {

void AlbumRow::setBand(const Color& color) {
  if (Image* b = band.get()) b->color = color;
}

void AlbumRow::setIcon(const std::string& sprite, const Color& tint) {
  Image* i = icon.get();
  if (i == nullptr) return;
  i->spriteName = sprite;
  i->color = tint;
  i->gameObject().SetActive(!sprite.empty());
}

void AlbumRow::setTexts(const std::string& titleText, const std::string& detailText,
                        const std::string& noteText) {
  ScreenUi::setText(title, titleText);
  ScreenUi::setText(detail, detailText);
  ScreenUi::setText(note, noteText);
}

void AlbumRow::setButton(const std::string& label, std::function<void()> onClick) {
  Button* b = button.get();
  if (b == nullptr) return;
  b->gameObject().SetActive(!label.empty());
  ScreenUi::setText(buttonLabel, label);
  // Old listeners go first, or a row filled twice would run both callbacks on one click.
  b->onClick.RemoveAllListeners();
  if (!label.empty()) ScreenUi::onClick(button, std::move(onClick));
}

}  // namespace tess
