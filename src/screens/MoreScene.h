// The More page (scene "More"): a carousel of the studio's other games. It reads the catalogue
// (a stored one under "More Json" when it can be read, else the one built in), lays one card per
// shown game side by side, centres one (pushing a game the player has not opened yet), slides
// one card on per swipe (bumping at either end), and opens the centred game's page through the
// host with its open button. The page remembers which games were opened.
//
// The desktop host has no page of its own: its "more" call shows this one (presenter()).
//
// Scene: itemsNode (a world object the cards are made under), the card template `item`, the
// labels title, tAll, tOk, tCancel, the buttons btnAll, btnOk, btnCancel, and pageDots (one dot
// per card place; the centred card's is lit).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/MorePreferences.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "screens/MoreInfo.h"

namespace tess {

class Button;
class Image;
class MoreItem;
class Prefab;
class Text;

class MoreScene : public Behaviour {
 public:
  // The page's scene.
  static constexpr const char* SCENE = "More";
  // Cards made from a catalogue: its first rows that are not hidden.
  static constexpr int MAX_CARDS = 7;
  static constexpr float SLIDE_SECONDS = 0.25f;
  // Pixels a touch must travel before it swipes.
  static constexpr float SWIPE_PIXELS = 5.0f;
  // The studio's page in the app store, opened for a card that is not ready yet.
  static constexpr const char* STUDIO_URL = "https://orvane.example/games";

  static constexpr std::string_view VERSION_KEY = MorePreferences::VERSION_KEY;
  static constexpr std::string_view JSON_KEY = MorePreferences::JSON_KEY;
  static constexpr std::string_view ENABLE_PUSH_KEY = MorePreferences::ENABLE_PUSH_KEY;
  static constexpr std::string_view THIS_APP = MorePreferences::THIS_APP;
  // The catalogue built into the game.
  static const char* const BUILT_IN_CATALOGUE;

  // How many openings pass between two pushes (3 until a catalogue is read) and the count so far.
  inline static int maxPushCount = 3;
  inline static int pushMoreCount = 0;

  Handle<GameObject> itemsNode;
  std::vector<Handle<MoreItem>> itemArray;
  Handle<Text> title;
  Handle<Text> tAll;
  Handle<Text> tOk;
  Handle<Text> tCancel;
  Handle<Button> btnAll;
  Handle<Button> btnOk;
  Handle<Button> btnCancel;
  std::shared_ptr<Prefab> item;  // the card template
  std::vector<Handle<Image>> pageDots;
  float _itemWidth = 9.6f;
  int _currentId = 0;
  float _maxScale = 1.1f;
  glm::vec3 touchBegan{0.0f};
  bool hasChanged = false;
  bool isAnimating = false;

  void Start() override;
  void Update() override;

  void OnOkClicked();
  void OnPlay();
  void OnCancelClicked();
  void OnAllClicked();

  // The page's stored keys as a fresh install has them.
  static void ResetPreferences();
  // True on every (maxPushCount + 1)-th call while pushing is on.
  static bool CanPush();
  // Stores a catalogue fetched from outside; it is read (and checked) when the page opens.
  static void jsonReady(const std::string& json);
  // The catalogue the page shows: the stored one when it can be read, else the built-in one
  // (a stored one that cannot be read is named in one log line).
  static MoreInfo readCatalogue();
  // The desktop host's "more": opens the page, unless it is open already.
  static std::function<void()> presenter();

 private:
  // The card to centre: an unopened game while pushing is on, else a random one.
  int GenerateId();
  void makeCards(const MoreInfo& catalogue);
  void centre(int id);
  void refreshLabel();
  Routine coSlide(float direction);
  Routine coBump(float direction);
  MoreItem* current() const;
};

}  // namespace tess
