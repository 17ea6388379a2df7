/*
 * Shows the run's collectible state as two rows of icons. ShowSecret switches each icon on or off
 * from the lists in the GlobalObject, lineUp spaces the active ones across their row, and
 * closeEmptyRow then sets the height of both rows from what lineUp counted. Start runs this once,
 * so a later change of the state shows up when ShowSecret is called again.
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
    // Equal flags mean shown: with showFound off, a found kind gives true == false and is hidden,
    // a missing one false == false and is shown.
    ScreenUi::setActive(*icon, isFound(*spots) == showFound);
    secrets.push_back(icon->get());
  }
  for (int l = 0; l < 9 && l < static_cast<int>(sMonologList.size()); ++l) {
    // Each group is read from the first of three entries, so group 2 looks at index 6. A negative
    // entry means found; an index past the end counts as not found.
    const std::size_t first = static_cast<std::size_t>(3 * l);
    const bool found = first < game->monologState.size() && game->monologState[first] < 0;
    ScreenUi::setActive(sMonologList[l], found == showFound);
    monologues.push_back(sMonologList[static_cast<std::size_t>(l)].get());
  }
  // The parents must be read before the moves below empty both vectors.
  GameObject* secretsRow =
      !secrets.empty() && secrets.front() != nullptr ? secrets.front()->parent() : nullptr;
  GameObject* monologRow =
      !monologues.empty() && monologues.front() != nullptr ? monologues.front()->parent() : nullptr;
  const bool secretsShown = lineUp(std::move(secrets)) > 0;
  const bool monologShown = lineUp(std::move(monologues)) > 0;
  closeEmptyRow(secretsRow, secretsShown, monologRow, monologShown);
}

void HiddenLevels::closeEmptyRow(GameObject* secretsRow, bool secretsShown, GameObject* monologRow,
                                 bool monologShown) {
  if (secretsRow == nullptr || monologRow == nullptr || secretsRow == monologRow) return;
  // The scene's heights are read once, because a later call would find rows that have already been
  // moved.
  if (!rowsPlaced_) {
    secretsRowY_ = ScreenUi::localPosition(secretsRow).y;
    monologRowY_ = ScreenUi::localPosition(monologRow).y;
    rowsPlaced_ = true;
  }
  const float middle = 0.5f * (secretsRowY_ + monologRowY_);
  // With rows at 100 and -60, a lone row goes to 20; when both or neither have icons, each returns
  // to its own height.
  const bool one = secretsShown != monologShown;
  const auto place = [](GameObject* row, float y) {
    glm::vec3 p = ScreenUi::localPosition(row);
    p.y = y;
    ScreenUi::setLocalPosition(row, p);
  };
  place(secretsRow, one ? middle : secretsRowY_);
  place(monologRow, one ? middle : monologRowY_);
}

std::size_t HiddenLevels::lineUp(std::vector<GameObject*> icons) const {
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
  // The order comes from the scene's children, so the order of the lists in ShowSecret does not
  // matter.
  std::stable_sort(icons.begin(), icons.end(), [&](const GameObject* a, const GameObject* b) {
    return siblingIndex(a) < siblingIndex(b);
  });
  // Three icons at spacing 100 start at -100 and end at 100. The size check keeps the unsigned
  // size() - 1 from wrapping when no icon is left.
  const float first =
      -0.5f * iconSpacing * static_cast<float>(icons.size() > 0 ? icons.size() - 1 : 0);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    glm::vec3 p = ScreenUi::localPosition(icons[i]);
    p.x = first + iconSpacing * static_cast<float>(i);
    ScreenUi::setLocalPosition(icons[i], p);
  }
  return icons.size();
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
