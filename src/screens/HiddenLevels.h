// A panel that shows which of the nine secret kinds (each opening its hidden level) and which of
// the nine monologue groups the player has found in this run, or, with showFound off, which are
// still missing.
//
// The scene provides an object with a HiddenLevels and (each may be missing):
//   sMarker, sUmbrella, sCoin, sBallon, sFlower, sCrane, sMilk, sLetter, sWatch   one icon
//                  object per secret kind
//   sMonologList   nine icon objects, one per monologue group
//   showFound      true: the icons of what was found are shown; false: of what is missing
// A control may bind "TestHiddenLevel" (a test aid: every item back in place).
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

  // A kind is found when none of its spots still holds an item (an empty list counts as found).
  static bool isFound(const std::vector<bool>& spots);

  void Start() override;
  void ShowSecret();
  // Puts every item and monologue back, for testing the panel.
  void TestHiddenLevel();
};

}  // namespace tess
