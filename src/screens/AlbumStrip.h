// The album's day: every row of a run, from the first level to the last poem before the night
// falls, as a strip down the page whose band turns from the morning sky to the night. A level
// reached shows a star and a button to practise it; one not reached yet, a lock; a poem's row,
// the poem's bubble, lit once the poem was read.
#pragma once

#include <vector>

#include "core/Album.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class AlbumRow;
class GameObject;
class PracticePanel;
class ScrollRect;
class Text;

class AlbumStrip : public Behaviour {
 public:
  static constexpr float ROW_HEIGHT = 170.0f;
  static constexpr float CONTENT_WIDTH = 1024.0f;

  Handle<GameObject> content;  // the scrolling content the rows go under
  Handle<AlbumRow> item;       // the row template
  Handle<ScrollRect> view;
  Handle<Text> summary;  // how many levels were reached
  Handle<PracticePanel> practice;

  // Makes the rows (once) and shows the album's contents on them.
  void fill(const Album::Contents& contents);
  // Scrolls the strip so that this row of the level table stands in the view.
  void scrollTo(int row);

  // The band's colour at a share t (0..1) of the day: dawn, morning, noon, sunset, night.
  static Color skyAt(float t);
  // The level-table rows the strip shows, first to last.
  static int firstRow();
  static int lastRow();
  // A row the strip can practise: reached, a level (not a poem) and its scene is there.
  static bool practicable(const Album::Contents& contents, int row);

  const std::vector<Handle<AlbumRow>>& rows() const { return rows_; }

 private:
  std::vector<Handle<AlbumRow>> rows_;
};

}  // namespace tess
