// The album's achievements: every achievement ever completed, in the list's own order, with its
// icon, name, description and the day it was first completed. The first level of every run
// wipes the achievements' values; the album keeps what was completed.
#pragma once

#include <vector>

#include "core/Album.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class AlbumRow;
class GameObject;
class Text;

class AlbumAchievements : public Behaviour {
 public:
  static constexpr float ROW_HEIGHT = 170.0f;
  static constexpr float CONTENT_WIDTH = 1024.0f;

  Handle<GameObject> content;
  Handle<AlbumRow> item;
  Handle<Text> summary;  // how many are completed, or that none is yet

  void fill(const Album::Contents& contents);

  // The rows shown, one per completed achievement, in display order.
  const std::vector<Handle<AlbumRow>>& rows() const { return rows_; }

 private:
  std::vector<Handle<AlbumRow>> rows_;
};

}  // namespace tess
