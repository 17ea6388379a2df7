// The component types of the front end and meta screens, their scene fields and the methods data
// may call. The GlobalObject adds AchievementManager by this name at start-up and calls its
// "LoadData" or "ResetAchievements", so the core never includes the screens.
#include "screens/screens_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/Achievement.h"
#include "screens/AchievementItem.h"
#include "screens/AchievementManager.h"
#include "screens/AlbumAchievements.h"
#include "screens/AlbumFinds.h"
#include "screens/AlbumPoems.h"
#include "screens/AlbumRow.h"
#include "screens/AlbumScreen.h"
#include "screens/AlbumStrip.h"
#include "screens/ComfortPanel.h"
#include "screens/PracticePanel.h"

namespace tess {

// Enters the achievement, album, practice and comfort components in the global type registry, so
// that data and code that don't include their headers can create them, fill their fields and call
// their methods by string. It has to run before anything looks up one of these names, the start-up
// code that adds AchievementManager included. Each chain describes one class. Similar strings such
// as content, item and summary return in several chains, but each is bound to the member of its
// own class.
void registerScreensTypes() {
  // Taken by reference so that the entries land in the shared registry, the same one
  // registerFrontScreenTypes fills. Type names should therefore differ between the two functions.
  auto& r = TypeRegistry::global();
  // These three strings are the whole link to the caller, which doesn't include the class.
  // Changing one compiles without complaint but leaves the caller asking for a name that isn't
  // registered.
  r.add<AchievementManager>("AchievementManager")
      .method("LoadData", &AchievementManager::LoadData)
      .method("ResetAchievements", &AchievementManager::ResetAchievements);
  // One achievement's row: title and title_smaller are separate fields, so an item scene or prefab
  // sets each by its own name. UpdateUI is also a method name of Achievement and ComputeScore,
  // each bound to its own class.
  r.add<AchievementItem>("AchievementItem")
      .field("icon", &AchievementItem::icon)
      .field("title", &AchievementItem::title)
      .field("title_smaller", &AchievementItem::title_smaller)
      .field("desc", &AchievementItem::desc)
      .field("percentage", &AchievementItem::percentage)
      .field("progress", &AchievementItem::progress)
      .method("UpdateUI", &AchievementItem::UpdateUI);
  // The field item and the type AchievementItem are separate names: data sets the first on an
  // Achievement, and asks for the second to make a component.
  r.add<Achievement>("Achievement")
      .field("content", &Achievement::content)
      .field("item", &Achievement::item)
      .method("UpdateUI", &Achievement::UpdateUI)
      .method("OnHomeClicked", &Achievement::OnHomeClicked)
      .method("OnClearClicked", &Achievement::OnClearClicked);

  // The album and its practice, and the comfort settings of the volume screen.
  r.add<AlbumRow>("AlbumRow")
      .field("band", &AlbumRow::band)
      .field("icon", &AlbumRow::icon)
      .field("title", &AlbumRow::title)
      .field("detail", &AlbumRow::detail)
      .field("note", &AlbumRow::note)
      .field("button", &AlbumRow::button)
      .field("buttonLabel", &AlbumRow::buttonLabel);
  // No methods are entered, so a button can't call the strip by string. AlbumScreen, which has a
  // field named strip, offers ShowPage and OnHomeClicked instead.
  r.add<AlbumStrip>("AlbumStrip")
      .field("content", &AlbumStrip::content)
      .field("item", &AlbumStrip::item)
      .field("view", &AlbumStrip::view)
      .field("summary", &AlbumStrip::summary)
      .field("practice", &AlbumStrip::practice);
  // Unlike the strip and the achievements page, this page has methods to call by name, OpenPoem
  // and OnReaderClosed, beside its three reader fields.
  r.add<AlbumPoems>("AlbumPoems")
      .field("content", &AlbumPoems::content)
      .field("item", &AlbumPoems::item)
      .field("summary", &AlbumPoems::summary)
      .field("reader", &AlbumPoems::reader)
      .field("readerTitle", &AlbumPoems::readerTitle)
      .field("readerText", &AlbumPoems::readerText)
      .method("OpenPoem", &AlbumPoems::OpenPoem)
      .method("OnReaderClosed", &AlbumPoems::OnReaderClosed);
  // The same three field names as in AlbumPoems, yet registered again: the pointers belong to
  // another class, so a field added to one page doesn't appear on the other.
  r.add<AlbumAchievements>("AlbumAchievements")
      .field("content", &AlbumAchievements::content)
      .field("item", &AlbumAchievements::item)
      .field("summary", &AlbumAchievements::summary);
  // Keepsakes have icons, names and days, pieces just icons and days, so data has no field for
  // piece names here.
  r.add<AlbumFinds>("AlbumFinds")
      .field("keepsakeIcons", &AlbumFinds::keepsakeIcons)
      .field("keepsakeNames", &AlbumFinds::keepsakeNames)
      .field("keepsakeDays", &AlbumFinds::keepsakeDays)
      .field("pieceIcons", &AlbumFinds::pieceIcons)
      .field("pieceDays", &AlbumFinds::pieceDays)
      .field("keepsakeSummary", &AlbumFinds::keepsakeSummary)
      .field("pieceSummary", &AlbumFinds::pieceSummary)
      .field("scores", &AlbumFinds::scores);
  // The names pieceRow, pieces and pieceLabels are three different fields. A scene that fills one
  // leaves the other two as they were.
  r.add<PracticePanel>("PracticePanel")
      .field("card", &PracticePanel::card)
      .field("title", &PracticePanel::title)
      .field("difficulty", &PracticePanel::difficulty)
      .field("stars", &PracticePanel::stars)
      .field("hint", &PracticePanel::hint)
      .field("memory", &PracticePanel::memory)
      .field("rememberCaption", &PracticePanel::rememberCaption)
      .field("drawing", &PracticePanel::drawing)
      .field("pieceRow", &PracticePanel::pieceRow)
      .field("pieces", &PracticePanel::pieces)
      .field("pieceLabels", &PracticePanel::pieceLabels)
      .method("OnStartClicked", &PracticePanel::OnStartClicked)
      .method("OnCloseClicked", &PracticePanel::OnCloseClicked);
  // The pages are reached through fields of this component, while their own contents are
  // registered on AlbumStrip, AlbumPoems, AlbumAchievements and AlbumFinds. A new page with its
  // own component needs an entry of its own as well as a field here.
  r.add<AlbumScreen>("AlbumScreen")
      .field("tabs", &AlbumScreen::tabs)
      .field("pages", &AlbumScreen::pages)
      .field("strip", &AlbumScreen::strip)
      .field("poems", &AlbumScreen::poems)
      .field("achievements", &AlbumScreen::achievements)
      .field("finds", &AlbumScreen::finds)
      .field("notice", &AlbumScreen::notice)
      .field("noticeText", &AlbumScreen::noticeText)
      .method("ShowPage", &AlbumScreen::ShowPage)
      .method("OnHomeClicked", &AlbumScreen::OnHomeClicked);
  // Each setting has a field and a handler: largerText goes with OnLargerText, vibration with
  // OnVibration, and gameSpeedText with OnGameSpeed. A new setting needs both lines, or the scene
  // can set its control but not call its handler, or the other way round.
  r.add<ComfortPanel>("ComfortPanel")
      .field("largerText", &ComfortPanel::largerText)
      .field("reducedMotion", &ComfortPanel::reducedMotion)
      .field("strongHighlight", &ComfortPanel::strongHighlight)
      .field("vibration", &ComfortPanel::vibration)
      .field("gameSpeedText", &ComfortPanel::gameSpeedText)
      .method("OnLargerText", &ComfortPanel::OnLargerText)
      .method("OnReducedMotion", &ComfortPanel::OnReducedMotion)
      .method("OnStrongHighlight", &ComfortPanel::OnStrongHighlight)
      .method("OnVibration", &ComfortPanel::OnVibration)
      .method("OnGameSpeed", &ComfortPanel::OnGameSpeed);
}

}  // namespace tess
