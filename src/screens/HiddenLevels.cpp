/*
 * Turns the game state's spot lists and monologue entries into two centred rows of icons.
 * ShowSecret first switches each icon on or off, then hands both rows to lineUp, which places just
 * the active ones, so that order matters. The state is read once, at Start, and later changes show
 * after another ShowSecret call.
 */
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
  std::vector<GameObject*> secrets, monologues;
  for (const auto& [icon, spots] : kinds) {
    // With showFound off the comparison flips, so a kind with a spot still true gets its icon.
    ScreenUi::setActive(*icon, isFound(*spots) == showFound);
    secrets.push_back(icon->get());
  }
  for (int l = 0; l < 9 && l < static_cast<int>(sMonologList.size()); ++l) {
    // Group l is judged by entry 3 * l alone, so group 2 reads entry 6; a negative value means
    // found, and an entry past the end counts as missing.
    const std::size_t first = static_cast<std::size_t>(3 * l);
    const bool found = first < game->monologState.size() && game->monologState[first] < 0;
    ScreenUi::setActive(sMonologList[l], found == showFound);
    monologues.push_back(sMonologList[static_cast<std::size_t>(l)].get());
  }
  lineUp(std::move(secrets));
  lineUp(std::move(monologues));
}

void HiddenLevels::lineUp(std::vector<GameObject*> icons) const {
  // Null icons must go first, since the sort and the placing dereference each pointer.
  std::erase_if(icons, [](const GameObject* o) { return o == nullptr || !o->activeSelf(); });
  auto siblingIndex = [](const GameObject* o) {
    const GameObject* parent = o->parent();
    if (parent == nullptr) return 0L;
    const auto& kids = parent->children();
    const auto at =
        std::find_if(kids.begin(), kids.end(),
                     [o](const std::shared_ptr<GameObject>& k) { return k.get() == o; });
    return static_cast<long>(at - kids.begin());
  };
  std::stable_sort(icons.begin(), icons.end(), [&](const GameObject* a, const GameObject* b) {
    return siblingIndex(a) < siblingIndex(b);
  });
  // Three icons at spacing 100 start at -100 and end at 100; the size check keeps an empty row
  // from wrapping the unsigned subtraction.
  const float first =
      -0.5f * iconSpacing * static_cast<float>(icons.size() > 0 ? icons.size() - 1 : 0);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    glm::vec3 p = ScreenUi::localPosition(icons[i]);
    p.x = first + iconSpacing * static_cast<float>(i);
    ScreenUi::setLocalPosition(icons[i], p);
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
