/*
 * Fills the album's page of finds from the contents handed to it. It walks the keepsakes and then
 * the picture pieces; in both, an empty day string means not found yet, and that decides the
 * count, the picture's look and the line with the day. Cells are looked up by index and a missing
 * one is passed over, while the summaries still count its find.
 */
#include "screens/AlbumFinds.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenUi.h"

namespace tess {
namespace {

// A keepsake not found yet: its picture in grey (the hidden-levels panel's look).
const Color NOT_FOUND = {0.55f, 0.55f, 0.55f, 0.5f};
const Color BLANK_CARD = {0.863f, 0.839f, 0.816f, 1.0f};  // pastel grey #DCD6D0

// Gives null for an index outside the list, so a scene may have fewer cells than finds: with three
// pieceIcons, piece 3 gets no picture but is still counted.
template <class T>
T* at(const std::vector<Handle<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                     : nullptr;
}

std::string dayLine(const std::string& day) {
  return day.empty() ? ScreenUi::text("Album.NotFound")
                     : ScreenUi::withValue(ScreenUi::text("Album.FoundOn"), "{date}", day);
}

// Fills {n} first and {total} second: with 4 and 9, a text "{n} of {total}" becomes "4 of 9".
std::string countLine(const char* key, int n, int total) {
  return ScreenUi::withValue(ScreenUi::withValue(ScreenUi::text(key), "{n}", std::to_string(n)),
                             "{total}", std::to_string(total));
}

}  // namespace

void AlbumFinds::fill(const Album::Contents& contents) {
  int keepsakes = 0;
  for (int kind = 0; kind < Album::KEEPSAKE_COUNT; ++kind) {
    const std::string& day = contents.keepsakes[static_cast<std::size_t>(kind)];
    if (!day.empty()) ++keepsakes;
    if (Image* icon = at(keepsakeIcons, kind)) {
      icon->spriteName = Album::keepsakes()[static_cast<std::size_t>(kind)].sprite;
      // Both tints are written on every fill, so an icon greyed by an earlier fill turns white
      // once its keepsake has a day.
      icon->color = day.empty() ? NOT_FOUND : Color::white();
    }
    if (Text* name = at(keepsakeNames, kind))
      name->text = ScreenUi::text(std::string("Album.Keepsake.") +
                                  Album::keepsakes()[static_cast<std::size_t>(kind)].name);
    if (Text* line = at(keepsakeDays, kind)) line->text = dayLine(day);
  }
  int pieces = 0;
  for (int piece = 0; piece < Album::PIECE_COUNT; ++piece) {
    const std::string& day = contents.pieces[static_cast<std::size_t>(piece)];
    if (!day.empty()) ++pieces;
    if (Image* icon = at(pieceIcons, piece)) {
      // A piece not seen yet is a blank card: its picture is what the player has to find.
      icon->spriteName = day.empty() ? "" : "sprites/picture_piece_" + std::to_string(piece);
      icon->color = day.empty() ? BLANK_CARD : Color::white();
    }
    if (Text* line = at(pieceDays, piece)) line->text = dayLine(day);
  }
  ScreenUi::setText(keepsakeSummary,
                    countLine("Album.KeepsakesFound", keepsakes, Album::KEEPSAKE_COUNT));
  ScreenUi::setText(pieceSummary, countLine("Album.PiecesFound", pieces, Album::PIECE_COUNT));
  std::string best = ScreenUi::withValue(ScreenUi::text("Album.UnassistedBest"), "{n}",
                                         std::to_string(contents.best));
  // An assisted best of 0 counts as none, and the line then ends after the unassisted score.
  if (contents.assistedBest > 0)
    best += "   " + ScreenUi::withValue(ScreenUi::text("Album.AssistedBest"), "{n}",
                                        std::to_string(contents.assistedBest));
  ScreenUi::setText(scores, best);
}

}  // namespace tess
