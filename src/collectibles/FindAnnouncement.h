// What each find says when it is made: a toast of a moment (core/Toast.h) naming what was found
// and what it is good for. The pick-ups play their own sounds; a picture piece, which is seen
// rather than tapped, plays one here.
#pragma once

#include <string>

#include "collectibles/SecretItem.h"

namespace tess {

namespace FindAnnouncement {
// The line a find of each kind shows, in the current language.
std::string heartLine();
std::string thoughtLine();
std::string keepsakeLine(SecretItem::eType type);
std::string picturePieceLine();

void heart();
void thought();
void keepsake(SecretItem::eType type);
void picturePiece();
}  // namespace FindAnnouncement

}  // namespace tess
