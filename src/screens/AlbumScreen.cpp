/*
 * Runs the album screen. Start reads the contents once, hands them to the pages that are there,
 * opens the day page and, when a practice has an outcome to tell, scrolls to its row and shows a
 * notice for a while. ShowPage switches the page objects and the tab faces, then reports through
 * traceShown, which reads the texts back from the labels and not from the contents. The pages must
 * therefore be filled before ShowPage runs, or the trace would miss what they say.
 */
#include "screens/AlbumScreen.h"

#include "core/GlobalObject.h"
#include "core/PracticeSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/AlbumAchievements.h"
#include "screens/AlbumFinds.h"
#include "screens/AlbumPoems.h"
#include "screens/AlbumRow.h"
#include "screens/AlbumStrip.h"
#include "screens/ScreenUi.h"

namespace tess {
namespace {

// Indexed by shown_, so the order must match the Page enum.
const char* const PAGE_NAMES[] = {"day", "poems", "achievements", "finds"};

std::string textOf(const Handle<Text>& label) {
  const Text* t = label.get();
  return t != nullptr ? t->text : std::string();
}

// What a list page shows, row by row, as the player reads it.
nlohmann::json entriesOf(const std::vector<Handle<AlbumRow>>& rows) {
  nlohmann::json entries = nlohmann::json::array();
  for (const Handle<AlbumRow>& handle : rows) {
    const AlbumRow* row = handle.get();
    // Hidden rows are left out. activeInHierarchy depends on the parents too, so the page itself
    // must be active when this runs.
    if (row == nullptr || !row->gameObject().activeInHierarchy()) continue;
    const Button* button = row->button.get();
    entries.push_back({{"title", textOf(row->title)},
                       {"detail", textOf(row->detail)},
                       {"note", textOf(row->note)},
                       {"button", button != nullptr && button->gameObject().activeInHierarchy()
                                      ? textOf(row->buttonLabel)
                                      : ""}});
  }
  return entries;
}

}  // namespace

void AlbumScreen::Start() {
  GlobalObject* game = GlobalObject::Instance();
  // Kept in a member because the strip's practice buttons hold a pointer to it; a local would
  // leave them dangling after Start.
  contents_ = Album::read(PreferenceStore::instance(), static_cast<int>(game->levels.size()));
  if (AlbumStrip* s = strip.get()) s->fill(contents_);
  if (AlbumPoems* p = poems.get()) p->fill(contents_);
  if (AlbumAchievements* a = achievements.get()) a->fill(contents_);
  if (AlbumFinds* f = finds.get()) f->fill(contents_);

  ScreenUi::setActive(notice, false);
  ShowPage(DAY);
  // Back from a practice: the practised row in view, and how it went.
  PracticeSession& practice = PracticeSession::current();
  const PracticeSession::Outcome outcome = practice.takeOutcome();
  // With no outcome the notice stays hidden and the strip is not scrolled.
  if (outcome == PracticeSession::Outcome::None) return;
  if (AlbumStrip* s = strip.get()) s->scrollTo(practice.row());
  ScreenUi::setText(noticeText, ScreenUi::text(outcome == PracticeSession::Outcome::Cleared
                                                   ? "Album.Cleared"
                                                   : "Album.NotCleared"));
  StartCoroutine(coNotice());
}

// Waits at co_await without holding up the screen, then hides the notice again.
Routine AlbumScreen::coNotice() {
  ScreenUi::setActive(notice, true);
  co_await WaitForSeconds(NOTICE_SECONDS);
  ScreenUi::setActive(notice, false);
}

void AlbumScreen::ShowPage(int page) {
  // The range comes from the pages set up, so with an empty list even DAY is refused and nothing
  // is traced.
  if (page < 0 || page >= static_cast<int>(pages.size())) return;
  shown_ = page;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    ScreenUi::setActive(pages[static_cast<std::size_t>(i)], i == page);
    // There may be fewer tabs than pages; a page without a tab is still switched.
    if (i >= static_cast<int>(tabs.size())) continue;
    // The tab of the page shown stays pressed.
    if (Button* tab = tabs[static_cast<std::size_t>(i)].get())
      if (auto* face = tab->gameObject().GetComponent<Image>())
        face->spriteName = i == page ? "sprites/button_pressed" : "sprites/button";
  }
  // Comes after the loop, since the trace skips rows whose page is not active yet.
  traceShown();
}

void AlbumScreen::traceShown() const {
  nlohmann::json fields = {{"page", PAGE_NAMES[shown_]}};
  // A page whose component is not set still leaves an event, holding just its name.
  if (shown_ == DAY && strip) {
    fields["summary"] = textOf(strip->summary);
    fields["entries"] = entriesOf(strip->rows());
  } else if (shown_ == POEMS && poems) {
    fields["summary"] = textOf(poems->summary);
    fields["entries"] = entriesOf(poems->rows());
  } else if (shown_ == ACHIEVEMENTS && achievements) {
    fields["summary"] = textOf(achievements->summary);
    fields["entries"] = entriesOf(achievements->rows());
  } else if (shown_ == FINDS && finds) {
    nlohmann::json entries = nlohmann::json::array();
    // The finds are cells and not AlbumRows, so their entries are built here. Names and days are
    // paired by index, as far as the shorter list goes.
    for (std::size_t i = 0; i < finds->keepsakeNames.size() && i < finds->keepsakeDays.size(); ++i)
      entries.push_back(
          {{"title", textOf(finds->keepsakeNames[i])}, {"note", textOf(finds->keepsakeDays[i])}});
    for (const Handle<Text>& day : finds->pieceDays) entries.push_back({{"note", textOf(day)}});
    fields["summary"] = textOf(finds->keepsakeSummary) + " " + textOf(finds->pieceSummary);
    fields["entries"] = std::move(entries);
  }
  Trace::emit("album_page", fields);
}

void AlbumScreen::OnHomeClicked() {
  SceneManager::LoadScene("HomeScene");
}

}  // namespace tess
