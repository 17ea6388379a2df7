/*
 * Runs a strip of cards that hang side by side under one node. Start reads the catalogue, makes
 * the cards, picks one and shifts the node so that card sits in the middle. Update turns a drag
 * into a coroutine that moves the node, by one card width or as a short shake at either end.
 * isAnimating keeps a second movement from starting until the coroutine clears it, and hasChanged
 * limits a touch to one card change. Opened games and the push switch live in the preference
 * store, while the push counters are static and outlast the scene.
 */
#include "screens/MoreScene.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/MoreItem.h"
#include "screens/ScreenPointer.h"
#include "screens/ScreenUi.h"

namespace tess {

// This text must keep passing MoreInfo::parse and keep at least one row that is not hidden, since
// it is the last resort of both readCatalogue and Start. The parser does not read "iap".
const char* const MoreScene::BUILT_IN_CATALOGUE = R"({
  "more": [
    {"image": "sprites/more_alder.png", "name": "More Alder", "script": "More Alder Script",
     "status": "ready", "url": "https://orvane.example/games/alder"},
    {"image": "sprites/more_brine.png", "name": "More Brine", "script": "More Brine Script",
     "status": "ready", "url": "https://orvane.example/games/brine"},
    {"image": "sprites/more_cobalt.png", "name": "More Cobalt", "script": "More Cobalt Script",
     "status": "ready", "url": "https://orvane.example/games/cobalt"},
    {"image": "sprites/more_dapple.png", "name": "More Dapple", "script": "More Dapple Script",
     "status": "ready", "url": "https://orvane.example/games/dapple"},
    {"image": "sprites/more_eskar.png", "name": "More Eskar", "script": "More Eskar Script",
     "status": "ready", "url": "https://orvane.example/games/eskar"},
    {"image": "sprites/more_fennel.png", "name": "More Fennel", "script": "More Fennel Script",
     "status": "ready", "url": "https://orvane.example/games/fennel"},
    {"image": "sprites/more_gossan.png", "name": "More Gossan", "script": "More Gossan Script",
     "status": "ready", "url": "https://orvane.example/games/gossan"},
    {"image": "sprites/more_tessarine.png", "name": "More Tessarine",
     "script": "More Tessarine Script", "status": "ready",
     "url": "https://orvane.example/games/tessarine"},
    {"image": "sprites/more_hollin.png", "name": "More Hollin", "script": "More Hollin Script",
     "status": "hidden", "url": "https://orvane.example/games/hollin"}
  ],
  "pushCount": 2,
  "iap": 1
})";

namespace {

// The lit and the resting page dot.
const Color DOT_ON(1.0f, 0.42f, 0.21f, 1.0f);
const Color DOT_OFF(0.86f, 0.84f, 0.82f, 1.0f);

void playPencil() {
  GlobalObject::Instance()->PlayEffect("Pencil1", 0.5f);
}

}  // namespace

// An empty stored value counts as no catalogue and falls through without a log line.
MoreInfo MoreScene::readCatalogue() {
  const std::string stored = PreferenceStore::instance().GetString(JSON_KEY);
  if (!stored.empty()) {
    std::string why;
    if (auto info = MoreInfo::parse(stored, why)) return *info;
    log("More page: the stored catalogue \"", JSON_KEY, "\" is not used (", why,
        "); showing the built-in one");
  }
  std::string why;
  // The result is dereferenced unchecked, which holds only as long as the built-in text parses.
  return *MoreInfo::parse(BUILT_IN_CATALOGUE, why);
}

void MoreScene::Start() {
  // The game's start-up chooses the language the labels are written in.
  GlobalObject::Instance();
  ScreenUi::setText(title, ScreenUi::text("More Title"));
  ScreenUi::setText(tAll, ScreenUi::text("All"));
  // Stands as it is only when there are no cards; otherwise refreshLabel picks the wording from
  // the centred card's status.
  ScreenUi::setText(tOk, ScreenUi::text("More Open"));
  ScreenUi::setText(tCancel, ScreenUi::text("Cancel"));
  ScreenUi::onClick(btnOk, [this] { OnOkClicked(); });
  ScreenUi::onClick(btnCancel, [this] { OnCancelClicked(); });
  ScreenUi::onClick(btnAll, [this] { OnAllClicked(); });

  MoreInfo catalogue = readCatalogue();
  // A stored catalogue that hides every one of its games shows the built-in games instead.
  if (std::none_of(catalogue.more.begin(), catalogue.more.end(),
                   [](const ItemInfo& row) { return row.status != "hidden"; })) {
    log("More page: the stored catalogue \"", JSON_KEY,
        "\" shows no game; showing the built-in one");
    std::string why;
    catalogue = *MoreInfo::parse(BUILT_IN_CATALOGUE, why);
  }
  // Two is the lowest limit: a pushCount of 0, 1 or 2 gives 2, and 5 gives 5. CanPush uses the new
  // value from its next call on.
  maxPushCount = catalogue.pushCount < 3 ? 2 : catalogue.pushCount;
  makeCards(catalogue);
  // Without cards there is nothing to pick or centre. The buttons still answer, and OnPlay returns
  // because current() is null.
  if (itemArray.empty()) return;

  _currentId = GenerateId();
  // Cards stand _itemWidth apart inside the node, so the node moves left by that width times the
  // index, times its own scale. Index 2 at scale 1 and width 9.6 moves it by 19.2.
  if (GameObject* node = itemsNode.get()) {
    Transform& t = node->transform();
    t.setLocalPosition(
        t.localPosition() -
        glm::vec3(_itemWidth * static_cast<float>(_currentId) * t.localScale().x, 0.0f, 0.0f));
  }
  centre(_currentId);
  refreshLabel();
}

void MoreScene::makeCards(const MoreInfo& catalogue) {
  GameObject* node = itemsNode.get();
  if (node == nullptr || !item) {
    log("More page: no ", node == nullptr ? "itemsNode" : "card template", "; no cards shown");
    return;
  }
  for (const ItemInfo& row : catalogue.more) {
    // The limit counts cards made, not rows read, so hidden rows use up no place. The built-in
    // catalogue has eight rows that are not hidden, and the eighth gets no card.
    if (static_cast<int>(itemArray.size()) >= MAX_CARDS) break;
    if (row.status == "hidden") continue;
    GameObject* card = Instantiate(*item, node).get();
    auto* info = card != nullptr ? card->GetComponent<MoreItem>() : nullptr;
    if (info == nullptr) {
      log("More page: the card template has no MoreItem; no cards shown");
      return;
    }
    info->status = row.status;
    info->sName = row.name;
    info->url = row.url;
    if (TextMesh* text = info->title.get()) text->text = ScreenUi::text(row.name);
    if (TextMesh* text = info->script.get()) text->text = ScreenUi::text(row.script);
    if (SpriteRenderer* picture = info->image.get()) {
      picture->sprite = Resources::Load<Sprite>(row.imagePath());
      if (!picture->sprite) log("More page: no picture \"", row.imagePath(), "\" for ", row.name);
    }
    // The array's size before the push is this card's index, so hidden rows leave no gap: at width
    // 9.6 the third card stands at x 19.2.
    card->transform().setLocalPosition(
        {_itemWidth * static_cast<float>(itemArray.size()), 0.0f, 0.0f});
    card->transform().setLocalScale(glm::vec3(1.0f));
    itemArray.push_back(info->handle<MoreItem>());
  }
}

// Needs at least one card, because of the remainder by n. While pushing is on, the search starts
// at a random card and wraps round: with 7 cards and r = 5 it tries 5, 6, 0, 1, 2, 3, 4. It stops
// at the first card whose stored flag is exactly "no".
int MoreScene::GenerateId() {
  const int n = static_cast<int>(itemArray.size());
  const int r = Random::Range(0, n);
  PreferenceStore& store = PreferenceStore::instance();
  if (store.GetString(ENABLE_PUSH_KEY) != "yes") return r;
  for (int k = 0; k < n; ++k) {
    const int id = (r + k) % n;
    MoreItem* card = itemArray[static_cast<size_t>(id)].get();
    if (card == nullptr || store.GetString(card->sName) != "no") continue;
    // A waiting card is used up by being shown. A ready one keeps its "no" until its page is
    // opened, so it can be pushed again.
    if (card->status == "waiting") store.SetString(card->sName, "yes");
    return id;
  }
  // Every game was opened (a key never written reads empty and counts as opened).
  store.SetString(ENABLE_PUSH_KEY, "no");
  // With the switch at "no", CanPush answers false too, and later openings take a random card
  // until "yes" is stored again.
  return r;
}

MoreItem* MoreScene::current() const {
  if (_currentId < 0 || _currentId >= static_cast<int>(itemArray.size())) return nullptr;
  return itemArray[static_cast<size_t>(_currentId)].get();
}

// Sets scale and world z on all cards, so the one centred before is put back in the same pass. It
// leaves x and y alone; sideways movement belongs to the node.
void MoreScene::centre(int id) {
  for (size_t i = 0; i < itemArray.size(); ++i) {
    MoreItem* card = itemArray[i].get();
    if (card == nullptr) continue;
    Transform& t = card->transform();
    const bool centred = static_cast<int>(i) == id;
    t.setLocalScale(glm::vec3(centred ? _maxScale : 1.0f));
    const glm::vec3 p = t.position();
    t.setPosition({p.x, p.y, centred ? -1.0f : 0.0f});
  }
}

// The slide calls this when it ends, so the label and the dots change after the movement although
// _currentId changed before it.
void MoreScene::refreshLabel() {
  const MoreItem* card = current();
  const bool ready = card != nullptr && card->status == "ready";
  ScreenUi::setText(tOk, ScreenUi::text(ready ? "More Open" : "More Close"));
  for (size_t i = 0; i < pageDots.size(); ++i) {
    Image* dot = pageDots[i].get();
    if (dot == nullptr) continue;
    // Dots beyond the number of cards are switched off: 7 dots and 3 cards leave 3 showing.
    dot->gameObject().SetActive(i < itemArray.size());
    dot->color = static_cast<int>(i) == _currentId ? DOT_ON : DOT_OFF;
  }
}

void MoreScene::Update() {
  if (itemArray.empty()) return;
  // A touch that begins during a movement is not recorded, so it cannot move the start point or
  // clear hasChanged.
  if (const auto down = ScreenPointer::began(); down && !isAnimating) {
    touchBegan = *down;
    hasChanged = false;
  }
  if (isAnimating || hasChanged) return;
  const auto at = ScreenPointer::held();
  if (!at) return;
  // Positive when the finger has moved left, which asks for the next card. From x 400 to 394 dx is
  // 6 and swipes; exactly 5 does not.
  const float dx = touchBegan.x - at->x;
  const int last = static_cast<int>(itemArray.size()) - 1;
  if (dx > SWIPE_PIXELS) {
    isAnimating = true;
    // At the last card the index stays and only a bump runs. hasChanged is left false, so a finger
    // still held past the threshold bumps again afterwards.
    if (_currentId >= last) {
      StartCoroutine(coBump(-1.0f));
      return;
    }
    centre(++_currentId);
    hasChanged = true;
    StartCoroutine(coSlide(-1.0f));
  } else if (dx < -SWIPE_PIXELS) {
    isAnimating = true;
    if (_currentId <= 0) {
      StartCoroutine(coBump(1.0f));
      return;
    }
    centre(--_currentId);
    hasChanged = true;
    StartCoroutine(coSlide(1.0f));
  }
}

// A direction of -1 moves the strip left to show the next card, 1 moves it right. The caller has
// already set isAnimating and the new _currentId.
Routine MoreScene::coSlide(float direction) {
  // Disarms the cards, so lifting the finger after the swipe is not taken as a tap.
  for (const auto& card : itemArray) {
    if (MoreItem* c = card.get()) c->isTouched = false;
  }
  if (GameObject* node = itemsNode.get()) {
    Transform& t = node->transform();
    const glm::vec3 from = t.position();
    const glm::vec3 to = from + glm::vec3(direction * _itemWidth * t.localScale().x, 0.0f, 0.0f);
    // The node is looked up through its handle at each step, since it may be gone by the time the
    // coroutine resumes.
    const ScreenUi::OverStep slide = [this, from, to](float f) {
      if (GameObject* n = itemsNode.get()) n->transform().setPosition(from + (to - from) * f);
    };
    co_await ScreenUi::coOver(SLIDE_SECONDS, slide);
    // Ends on the exact target, so leftovers of the last step cannot add up over many slides.
    if (GameObject* n = itemsNode.get()) n->transform().setPosition(to);
  }
  // Cleared even when there is no node; otherwise Update would ignore swipes from then on.
  isAnimating = false;
  refreshLabel();
}

// Shakes the strip in four steps of 0.0625 seconds, each starting from the resting place and on
// the opposite side to the one before. At the last card, with direction -1 and scale 1, the first
// step runs to -0.25 and the second to +0.25.
Routine MoreScene::coBump(float direction) {
  for (const auto& card : itemArray) {
    if (MoreItem* c = card.get()) c->isTouched = false;
  }
  if (GameObject* node = itemsNode.get()) {
    const glm::vec3 from = node->transform().position();
    const float xScale = node->transform().localScale().x;
    const float step = SLIDE_SECONDS / 4.0f;
    for (int s = 1; s <= 4; ++s) {
      const float sign = (s % 2 == 1) ? 1.0f : -1.0f;
      const ScreenUi::OverStep bump = [this, from, xScale, direction, sign, step](float f) {
        // f runs 0..1 over the step; the offset runs 0..0.25 units.
        const float offset = f * step / SLIDE_SECONDS;
        if (GameObject* n = itemsNode.get()) {
          n->transform().setPosition(from + glm::vec3(sign * offset * xScale * direction, 0, 0));
        }
      };
      co_await ScreenUi::coOver(step, bump);
    }
    // The fourth step ends off centre, so the resting place is set again.
    if (GameObject* n = itemsNode.get()) n->transform().setPosition(from);
  }
  isAnimating = false;
  refreshLabel();
}

void MoreScene::OnOkClicked() {
  playPencil();
  OnPlay();
}

// Any status other than "ready" leads to the studio's page instead of the card's own url, and both
// ways mark the game as opened.
void MoreScene::OnPlay() {
  MoreItem* card = current();
  if (card == nullptr) return;
  if (card->status == "ready") {
    card->OpenUrl();
    return;
  }
  GlobalObject::Instance()->nOpenURL(STUDIO_URL);
  PreferenceStore::instance().SetString(card->sName, "yes");
}

void MoreScene::OnCancelClicked() {
  SceneManager::LoadScene("HomeScene");
  playPencil();
}

void MoreScene::OnAllClicked() {
  playPencil();
  GlobalObject::Instance()->nMoreClicked();
}

void MoreScene::ResetPreferences() {
  MorePreferences::Reset(PreferenceStore::instance());
}

// With a limit of 2 the answers run false, false, true and then repeat. Calls made while pushing
// is off leave the count alone.
bool MoreScene::CanPush() {
  if (PreferenceStore::instance().GetString(ENABLE_PUSH_KEY) != "yes") return false;
  if (pushMoreCount >= maxPushCount) {
    pushMoreCount = 0;
    return true;
  }
  ++pushMoreCount;
  return false;
}

// Nothing is checked here, and a page already open keeps its cards because only Start reads the
// catalogue.
void MoreScene::jsonReady(const std::string& json) {
  PreferenceStore::instance().SetString(JSON_KEY, json);
}

// The function captures nothing, so a host may keep it longer than any MoreScene lives.
std::function<void()> MoreScene::presenter() {
  return [] {
    if (SceneManager::activeSceneName() == SCENE) {
      log("More page: already open");
      return;
    }
    SceneManager::LoadScene(SCENE);
  };
}

}  // namespace tess
