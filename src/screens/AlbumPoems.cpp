/*
 * Lists the poems in rows copied from a template and opens a read one in a reader laid over the
 * list. The first fill makes the rows; later fills reuse them and rewrite their icons, texts and
 * buttons. Names and texts are looked up from the poem's index, counted from 0, whenever they are
 * shown.
 */
#include "screens/AlbumPoems.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Trace.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LineShow.h"
#include "screens/AlbumRow.h"
#include "screens/ScreenUi.h"

namespace tess {
std::string AlbumPoems::poemText(int poem) {
  return ScreenUi::text("Text.Text" + std::to_string(poem));
}

std::vector<std::string> AlbumPoems::lines(int poem) {
  return LineShow::split(poemText(poem));
}

// front() needs a non-empty list, so a poem without lines gives an empty string.
std::string AlbumPoems::firstLine(int poem) {
  const auto all = lines(poem);
  return all.empty() ? std::string() : all.front();
}

// Indices start at 0 but the shown numbers at 1: poem 2 is named with 3.
std::string AlbumPoems::poemName(int poem) {
  return ScreenUi::withValue(ScreenUi::text("Album.PoemNumber"), "{n}", std::to_string(poem + 1));
}

void AlbumPoems::fill(const Album::Contents& contents) {
  if (!content || !item) return;
  if (rows_.empty()) {
    // The content is made as tall as all its rows together: nine rows of 230 give 2070.
    if (auto* rect = content->GetComponent<RectTransform>())
      rect->sizeDelta = {CONTENT_WIDTH, ROW_HEIGHT * static_cast<float>(Album::POEM_COUNT)};
    for (int i = 0; i < Album::POEM_COUNT; ++i) {
      GameObject* row = Instantiate(item->gameObject(), content.get()).get();
      if (row == nullptr) continue;
      row->SetActive(true);
      // Rows go downwards from the top, so y is negative: row 2 sits at -460.
      ScreenUi::setLocalPosition(row, {0.0f, -ROW_HEIGHT * static_cast<float>(i), 0.0f});
      if (auto* r = row->GetComponent<AlbumRow>()) rows_.push_back(r->handle<AlbumRow>());
    }
  }
  int read = 0;
  for (int poem = 0; poem < Album::POEM_COUNT && poem < static_cast<int>(rows_.size()); ++poem) {
    AlbumRow* row = rows_[static_cast<std::size_t>(poem)].get();
    if (row == nullptr) continue;
    const std::string& day = contents.poems[static_cast<std::size_t>(poem)];
    if (day.empty()) {
      row->setIcon("sprites/bubble", AlbumRow::UNREAD_ICON);
      row->setTexts(poemName(poem), ScreenUi::text("Album.PoemUnread"));
      // The empty label hides the button, which a reused row or the template may still be showing.
      row->setButton("", {});
      continue;
    }
    ++read;
    row->setIcon("sprites/bubble");
    row->setTexts(poemName(poem), firstLine(poem),
                  ScreenUi::withValue(ScreenUi::text("Album.ReadOn"), "{date}", day));
    // The click handler holds a handle and not this, so a click that comes after the page has gone
    // finds null and does nothing.
    Handle<AlbumPoems> self = handle<AlbumPoems>();
    row->setButton(ScreenUi::text("Album.Read"), [self, poem] {
      if (AlbumPoems* p = self.get()) p->OpenPoem(poem);
    });
  }
  const std::string line =
      ScreenUi::withValue(ScreenUi::text("Album.PoemsRead"), "{n}", std::to_string(read));
  ScreenUi::setText(summary,
                    ScreenUi::withValue(line, "{total}", std::to_string(Album::POEM_COUNT)));
}

void AlbumPoems::OpenPoem(int poem) {
  if (poem < 0 || poem >= Album::POEM_COUNT) return;
  std::string text;
  // The line break is added only once some text has been gathered, so the poem never starts with
  // one.
  for (const std::string& line : lines(poem)) text += (text.empty() ? "" : "\n") + line;
  ScreenUi::setText(readerTitle, poemName(poem));
  ScreenUi::setText(readerText, text);
  ScreenUi::setActive(reader, true);
  Trace::emit("album_poem", {{"poem", poem}, {"text", text}});
}

void AlbumPoems::OnReaderClosed() {
  ScreenUi::setActive(reader, false);
}

}  // namespace tess
