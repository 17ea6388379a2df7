#include "screens/HiddenLevels.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "screens/ScreenUi.h"

namespace tess {

bool HiddenLevels::isFound(const std::vector<bool>& spots) {
  return std::none_of(spots.begin(), spots.end(), [](bool waiting) { return waiting; });
}

void HiddenLevels::Start() {
  ShowSecret();
}

void HiddenLevels::ShowSecret() {
  GlobalObject* game = GlobalObject::Instance();
  const std::pair<Handle<GameObject>*, const std::vector<bool>*> kinds[] = {
      {&sMarker, &game->markerState},     {&sCrane, &game->craneState},
      {&sUmbrella, &game->umbrellaState}, {&sCoin, &game->coinState},
      {&sFlower, &game->flowerState},     {&sBallon, &game->ballonState},
      {&sLetter, &game->letterState},     {&sMilk, &game->milkState},
      {&sWatch, &game->watchState}};
  for (const auto& [icon, spots] : kinds) ScreenUi::setActive(*icon, isFound(*spots) == showFound);
  for (int l = 0; l < 9 && l < static_cast<int>(sMonologList.size()); ++l) {
    const std::size_t first = static_cast<std::size_t>(3 * l);
    const bool found = first < game->monologState.size() && game->monologState[first] < 0;
    ScreenUi::setActive(sMonologList[l], found == showFound);
  }
}

void HiddenLevels::TestHiddenLevel() {
  GlobalObject* game = GlobalObject::Instance();
  for (std::vector<bool>* spots : {&game->markerState, &game->craneState, &game->umbrellaState,
                                   &game->coinState, &game->flowerState, &game->ballonState,
                                   &game->letterState, &game->milkState, &game->watchState})
    std::fill(spots->begin(), spots->end(), true);
  for (std::size_t i = 0; i < 9 && i < game->monologState.size(); ++i) game->monologState[i] = 0;
}

}  // namespace tess
