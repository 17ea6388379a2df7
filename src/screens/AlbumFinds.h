// The album's finds: the nine keepsakes and the four picture pieces, each in its own cell with
// its picture and the day it was first found. One not found yet shows its keepsake greyed, or a
// blank card for a picture piece (the album does not give away what a piece shows).
#pragma once

#include <vector>

#include "core/Album.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Image;
class Text;

class AlbumFinds : public Behaviour {
 public:
  // In the order of Album::keepsakes().
  std::vector<Handle<Image>> keepsakeIcons;
  std::vector<Handle<Text>> keepsakeNames;
  std::vector<Handle<Text>> keepsakeDays;
  // Pieces 0..3.
  std::vector<Handle<Image>> pieceIcons;
  std::vector<Handle<Text>> pieceDays;
  Handle<Text> keepsakeSummary;
  Handle<Text> pieceSummary;
  Handle<Text> scores;  // the best score, and the best of an assisted run when there is one

  void fill(const Album::Contents& contents);
};

}  // namespace tess
