// The album screen ("AlbumScene"), opened from the home menu: what the player has earned over
// every run, in four pages chosen by the tabs under the header: the day (every row of the level
// table as a strip from morning to night, the levels reached with a button to practise them),
// the poems read, the achievements completed and the finds (keepsakes and picture pieces). The
// album is read once when the screen opens; a practice ends by opening the screen again, which
// then shows the day at the practised row and a short notice of how it went. Each page shown
// leaves an "album_page" event with what its rows say.
#pragma once

#include <vector>

#include "core/Album.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class AlbumAchievements;
class AlbumFinds;
class AlbumPoems;
class AlbumStrip;
class Button;
class GameObject;
class Text;

class AlbumScreen : public Behaviour {
 public:
  enum Page { DAY = 0, POEMS = 1, ACHIEVEMENTS = 2, FINDS = 3 };
  // How long the notice after a practice stays, in seconds.
  static constexpr float NOTICE_SECONDS = 3.0f;

  std::vector<Handle<Button>> tabs;       // in page order
  std::vector<Handle<GameObject>> pages;  // in page order
  Handle<AlbumStrip> strip;
  Handle<AlbumPoems> poems;
  Handle<AlbumAchievements> achievements;
  Handle<AlbumFinds> finds;
  Handle<GameObject> notice;
  Handle<Text> noticeText;

  void Start() override;

  // Shows one page and marks its tab.
  void ShowPage(int page);
  void OnHomeClicked();

  int shownPage() const { return shown_; }
  const Album::Contents& contents() const { return contents_; }

 private:
  Routine coNotice();
  // The page shown, for the trace: its summary and what each of its rows says.
  void traceShown() const;

  Album::Contents contents_;
  int shown_ = DAY;
};

}  // namespace tess
