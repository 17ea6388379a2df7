/*
 * Turns the album's contents into a column of rows and keeps their handles in rows_. The first
 * fill() builds the rows from the template; later calls only refresh them, so the range between
 * firstRow() and lastRow() has to stay the same. Each row's place in the strip decides its band
 * colour through skyAt(), and its entry in the level table decides whether it shows a poem or a
 * level. practicable() then decides which levels get a button that opens the practice panel.
 * scrollTo() takes a level-table row and does nothing until the view is set.
 */
#include "screens/AlbumStrip.h"

#include <algorithm>
#include <array>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/AlbumPoems.h"
#include "screens/AlbumRow.h"
#include "screens/PracticePanel.h"
#include "screens/ScreenUi.h"

namespace tess {
namespace {

// The sky over the day, from the art guide's palette.
struct SkyStop {
  float at;
  Color color;
};
constexpr std::array<SkyStop, 6> SKY = {{
    {0.0f, {1.0f, 0.851f, 0.722f}},     // dawn   #FFD9B8
    {0.2f, {0.612f, 0.796f, 0.922f}},   // morning #9CCBEB
    {0.45f, {0.863f, 0.922f, 0.949f}},  // noon   #DCEBF2
    {0.7f, {1.0f, 0.702f, 0.561f}},     // sunset #FFB38F
    {0.85f, {0.549f, 0.608f, 0.753f}},  // dusk   #8C9BC0
    {1.0f, {0.227f, 0.29f, 0.471f}},    // night  #3A4A78
}};

const Color READ_BUBBLE = Color::white();

}  // namespace

// Finds the first stop at or after t and blends from the stop before it. For t = 0.325 that is the
// stop at 0.45, so f = (0.325 - 0.2) / 0.25 = 0.5, halfway from morning to noon. The stops must
// stay in rising order, with no two at the same place, or the division fails.
Color AlbumStrip::skyAt(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  for (std::size_t i = 1; i < SKY.size(); ++i) {
    if (t > SKY[i].at) continue;
    const float f = (t - SKY[i - 1].at) / (SKY[i].at - SKY[i - 1].at);
    return Color::lerp(SKY[i - 1].color, SKY[i].color, f);
  }
  return SKY.back().color;
}

int AlbumStrip::firstRow() {
  return GlobalObject::Instance()->levelIndexOf("GameOver") + 1;
}

int AlbumStrip::lastRow() {
  return GlobalObject::Instance()->levelIndexOf("BeforeEnd") - 1;
}

bool AlbumStrip::practicable(const Album::Contents& contents, int row) {
  const GlobalObject* game = GlobalObject::Instance();
  // The bounds come first because both lists are indexed by row below, and the contents may hold
  // fewer rows than the level table.
  if (row < 0 || row >= static_cast<int>(game->levels.size()) ||
      row >= static_cast<int>(contents.rows.size()) ||
      !contents.rows[static_cast<std::size_t>(row)])
    return false;
  const std::string& scene = game->levels[static_cast<std::size_t>(row)].name;
  return scene != "Text" && SceneManager::sceneExists(scene);
}

void AlbumStrip::fill(const Album::Contents& contents) {
  GlobalObject* game = GlobalObject::Instance();
  const int first = firstRow(), last = lastRow();
  // A first row of 0 or less, or a last row before the first, counts as no rows, so the table is
  // not indexed with a bad range.
  if (!content || !item || first <= 0 || last < first) {
    log("Album: the day's strip has ",
        !content ? "no content"
        : !item  ? "no row template"
                 : "no rows",
        "; nothing shown");
    return;
  }
  const int count = last - first + 1;
  if (rows_.empty()) {
    if (auto* rect = content->GetComponent<RectTransform>())
      rect->sizeDelta = {CONTENT_WIDTH, ROW_HEIGHT * static_cast<float>(count)};
    for (int i = 0; i < count; ++i) {
      GameObject* row = Instantiate(item->gameObject(), content.get()).get();
      if (row == nullptr) continue;
      row->SetActive(true);
      ScreenUi::setLocalPosition(row, {0.0f, -ROW_HEIGHT * static_cast<float>(i), 0.0f});
      if (auto* r = row->GetComponent<AlbumRow>()) rows_.push_back(r->handle<AlbumRow>());
    }
  }

  int levels = 0, reached = 0;
  for (int i = 0; i < count && i < static_cast<int>(rows_.size()); ++i) {
    AlbumRow* row = rows_[static_cast<std::size_t>(i)].get();
    if (row == nullptr) continue;
    const int r = first + i;
    const GlobalObject::LevelRow& data = game->levels[static_cast<std::size_t>(r)];
    // The share runs from 0 on the first row to 1 on the last: with 11 rows the sixth gets 5 / 10
    // = 0.5. The lower limit of 1 avoids dividing by zero when there is a single row.
    row->setBand(skyAt(static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1))));
    if (data.name == "Text") {
      // On a poem's row enterTimes holds the poem's index, counted from 0; the label shows it plus
      // one.
      const int poem = data.enterTimes;
      const bool read = poem >= 0 && poem < Album::POEM_COUNT &&
                        !contents.poems[static_cast<std::size_t>(poem)].empty();
      row->setIcon("sprites/bubble", read ? READ_BUBBLE : AlbumRow::UNREAD_ICON);
      row->setTexts(
          ScreenUi::withValue(ScreenUi::text("Album.PoemNumber"), "{n}", std::to_string(poem + 1)),
          read ? AlbumPoems::firstLine(poem) : ScreenUi::text("Album.PoemUnread"));
      row->setButton("", {});
      continue;
    }
    ++levels;
    const bool isReached =
        r < static_cast<int>(contents.rows.size()) && contents.rows[static_cast<std::size_t>(r)];
    if (isReached) ++reached;
    row->setIcon(isReached ? "sprites/star" : "sprites/lock");
    std::string detail = ScreenUi::text("Album.NotReached");
    // The detail is the hint up to its first comma, or the whole hint when it has none.
    if (isReached) detail = data.hint ? data.hint->substr(0, data.hint->find(',')) : "";
    row->setTexts(ScreenUi::text("Album.Level." + data.name), detail);
    if (practicable(contents, r)) {
      Handle<PracticePanel> panel = practice;
      // The button keeps a pointer to the caller's contents, not a copy, so they must outlive the
      // rows' buttons.
      const Album::Contents* album = &contents;
      row->setButton(ScreenUi::text("Album.Practise"), [panel, album, r] {
        if (PracticePanel* p = panel.get()) p->Open(r, *album);
      });
    } else {
      row->setButton("", {});
    }
  }
  const std::string line =
      ScreenUi::withValue(ScreenUi::text("Album.LevelsReached"), "{n}", std::to_string(reached));
  ScreenUi::setText(summary, ScreenUi::withValue(line, "{total}", std::to_string(levels)));
}

// The fifth row of the strip has index 4 and scrolls by 3 x 170 = 510; the first two rows scroll
// by nothing.
void AlbumStrip::scrollTo(int row) {
  ScrollRect* scroll = view.get();
  const int index = row - firstRow();
  if (scroll == nullptr || index < 0) return;
  // From the top: the row's top a row below the view's top, so the row above shows too.
  scroll->ScrollBy({0.0f, ROW_HEIGHT * static_cast<float>(std::max(index - 1, 0))});
}

}  // namespace tess
