// A panel that shows which of the nine secret kinds (each opening its hidden level) and which of
// the nine monologue groups the player has found in this run, or, with showFound off, which are
// still missing.
//
// The scene provides an object with a HiddenLevels and (each may be missing):
//   sMarker, sUmbrella, sCoin, sBallon, sFlower, sCrane, sMilk, sLetter, sWatch   one icon
//                  object per secret kind
//   sMonologList   nine icon objects, one per monologue group
//   showFound      true: the icons of what was found are shown; false: of what is missing
//   iconSpacing    the distance between two shown icons of a row (reference units)
// The icons shown in each row (the secrets, the monologues) stand side by side in the row's
// middle, in the scene's order, so one found thing sits in the middle of its row, not at its
// kind's place at an end. A row with nothing to show leaves no gap: the other row moves to the
// middle between the two rows' places. A control may bind "TestHiddenLevel" (a test aid: every item
// back in place).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;

class HiddenLevels : public Behaviour {
 public:
  Handle<GameObject> sMarker, sUmbrella, sCoin, sBallon, sFlower, sCrane, sMilk, sLetter, sWatch;
  std::vector<Handle<GameObject>> sMonologList;  // one per monologue group
  bool showFound = true;
  float iconSpacing = 100.0f;

  // A kind is found when none of its spots still holds an item (an empty list counts as found).
  static bool isFound(const std::vector<bool>& spots);

  void Start() override;
  void ShowSecret();
  // Puts every item and monologue back, for testing the panel.
  void TestHiddenLevel();

 private:
  // The shown icons side by side about x = 0, in their order among their siblings; the number
  // shown.
  std::size_t lineUp(std::vector<GameObject*> icons) const;
  // With one row empty, the other stands in the middle of both rows' places (the scene's).
  void closeEmptyRow(GameObject* secretsRow, bool secretsShown, GameObject* monologRow,
                     bool monologShown);

  bool rowsPlaced_ = false;
  float secretsRowY_ = 0.0f, monologRowY_ = 0.0f;
};

}  // namespace tess
