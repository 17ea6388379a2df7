#include "autoplay/Strategies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <set>
#include <vector>

#include "autoplay/Player.h"
#include "collectibles/BonusSpot.h"
#include "collectibles/HPBonus.h"
#include "collectibles/Monolog.h"
#include "collectibles/Secret.h"
#include "collectibles/SecretItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace tess::autoplay {
namespace {

// ---- What the player sees.

template <class T>
std::vector<T*> inScenes() {
  std::vector<T*> found;
  for (Scene* scene : Engine::current().worldScenes()) {
    for (const auto& root : scene->roots()) {
      for (T* c : root->template GetComponentsInChildren<T>()) found.push_back(c);
    }
  }
  return found;
}

// The picture an object shows, "" for none.
std::string pictureOf(GameObject* o) {
  if (o == nullptr) return {};
  const auto* r = o->GetComponent<SpriteRenderer>();
  return r != nullptr && r->sprite ? r->sprite->resourcePath : std::string();
}

// The first picture under an object (itself included) that the player sees and whose sprite
// path starts with the prefix, "" for none.
std::string pictureUnder(GameObject* o, const std::string& prefix) {
  if (o == nullptr || !Player::seen(*o)) return {};
  if (std::string own = pictureOf(o); own.rfind(prefix, 0) == 0 && !own.empty()) return own;
  for (size_t i = 0; i < o->childCount(); ++i) {
    if (std::string p = pictureUnder(o->child(i), prefix); !p.empty()) return p;
  }
  return {};
}

constexpr const char* PIECE_PICTURE = "sprites/picture_piece_";

bool seenAt(const std::string& target) {
  return Player::seenTarget(target) != nullptr;
}

// A collectible the player can see: a heart, a thought bubble or a keepsake showing its own
// picture (a decoy shows another one).
struct ShownSpot {
  GameObject* object;
  std::string kind;
  int id;
};

std::vector<ShownSpot> shownSpots() {
  std::vector<ShownSpot> spots;
  for (SecretItem* s : inScenes<SecretItem>()) {
    GameObject& o = s->gameObject();
    if (!Player::seen(o) || !s->sprite || pictureOf(&o) != s->sprite->resourcePath) continue;
    spots.push_back({&o, SecretItem::typeName(s->type), s->Id});
  }
  for (BonusSpot* b : inScenes<BonusSpot>()) {
    GameObject& o = b->gameObject();
    GameObject* icon = b->icon.get();
    if (!Player::seen(o) || icon == nullptr || !Player::seen(*icon) || !b->girl ||
        pictureOf(icon) != b->girl->resourcePath) {
      continue;
    }
    const bool heart = dynamic_cast<HPBonus*>(b) != nullptr;
    spots.push_back({&o, heart ? "heart" : "monologue", b->Id});
  }
  return spots;
}

// A picture piece in its slot, remembered for the picture level.
void rememberPieces(Player& p) {
  for (Secret* slot : inScenes<Secret>()) {
    GameObject& o = slot->gameObject();
    if (!o.activeInHierarchy()) continue;
    const std::string piece = pictureUnder(&o, PIECE_PICTURE);
    if (piece.empty() || p.memory().pieces[slot->currentSecretId] == piece) continue;
    p.memory().pieces[slot->currentSecretId] = piece;
    p.note("autoplay_memory",
           {{"what", "piece"}, {"slot", slot->currentSecretId}, {"sprite", piece}});
  }
}

// Taps every collectible the scene shows, each once.
Plan takeCollectibles(Player& p) {
  std::set<GameObject*> tapped;
  for (;;) {
    const std::vector<ShownSpot> spots = shownSpots();
    const auto next = std::find_if(spots.begin(), spots.end(),
                                   [&](const ShownSpot& s) { return !tapped.count(s.object); });
    if (next == spots.end()) break;
    tapped.insert(next->object);
    p.note("autoplay_spot", {{"scene", p.scene()}, {"kind", next->kind}, {"id", next->id}});
    {
      Plan step = p.tap(*next->object, next->kind + " " + std::to_string(next->id));
      co_await step;
    }
    co_await p.seconds(0.3);
  }
}

// What every level does first: wait for the fade-in, look, take what is hidden.
Plan opening(Player& p) {
  co_await p.seconds(0.7);
  rememberPieces(p);
  {
    Plan step = takeCollectibles(p);
    co_await step;
  }
}

// Taps the newest seen entry of a list again and again until the scene moves on.
Plan tapSeenForEver(Player& p, std::string list, double every) {
  for (;;) {
    if (GameObject* o = Player::seenTarget(list)) {
      Plan step = p.tap(*o, list);
      co_await step;
    }
    co_await p.seconds(every);
  }
}

// Nothing to do: the scene plays by itself.
Plan watch(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
}

// ---- Front end.

Plan Startup(Player& p) {
  // With a policy panel (a window without a stored consent) she agrees to it.
  {
    Plan step = p.tapWhenSeen("PolicyPanel/Panel/Agree", 600.0);
    co_await step;
  }
}

Plan HomeScene(Player& p) {
  co_await p.seconds(1.0);
  if (p.summarised()) {
    p.quit();
    co_return;
  }
  {
    Plan step = p.tapWhenSeen("@MenuButtons.PlayButton");
    co_await step;
  }
}

Plan Introduction(Player& p) {
  co_await p.seconds(1.0);
  {
    Plan step = p.tapWhenSeen("@Introduction.btnSkip");
    co_await step;
  }
}

Plan Tutorial(Player& p) {
  co_await p.seconds(0.0);
}

// The score label reads "<Score> : n".
int shownScore() {
  GameObject* label = Player::find("@ComputeScore.tScore");
  const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
  if (text == nullptr) return 0;
  static const std::regex number(R"((-?\d+)\s*$)");
  std::smatch m;
  return std::regex_search(text->text, m, number) ? std::stoi(m[1]) : 0;
}

int shownStars() {
  int stars = 0;
  for (int i = 0; i < 5; ++i) {
    GameObject* star = Player::find("@ComputeScore.starList[" + std::to_string(i) + "]");
    if (star != nullptr && star->activeInHierarchy()) ++stars;
  }
  return stars;
}

Plan GameOver(Player& p) {
  co_await p.seconds(1.0);
  GameObject* continueFace = Player::find("@GameOverScene.gameOverType0");
  if (continueFace != nullptr && continueFace->activeInHierarchy()) {
    // A lost level: she goes on with a heart less.
    {
      Plan step = p.tapWhenSeen("@GameOverScene.btnContinue");
      co_await step;
    }
    co_return;
  }
  // The result panel: the run is over short of the ending.
  co_await p.until([] { return seenAt("@GameOverScene.btnScreenHome"); },
                   "the result panel's home button", 60.0);
  p.screenshot("Result");
  p.summarise(shownScore(), shownStars(), false);
  co_await p.frames(2);
  {
    Plan step = p.tapWhenSeen("@GameOverScene.btnScreenHome");
    co_await step;
  }
}

Plan AchievementScene(Player& p) {
  co_await p.seconds(1.0);
  if (p.summarised()) {
    p.quit();
    co_return;
  }
  {
    Plan step = p.tapWhenSeen("Header/Top/Home");
    co_await step;
  }
}

Plan End(Player& p) {
  co_await p.until([] { return seenAt("@End.screenButton"); }, "the ending's result", 60.0);
  p.screenshot("Ending");
  p.summarise(shownScore(), shownStars(), true);
  co_await p.frames(3);
  p.quit();
}

// ---- Morning.

Plan SceneGetUp0(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  // On the first launch the tutorial shows a heart to take.
  if (seenAt("@SceneGetUp0._tutorialHPBonus")) {
    {
      Plan step = p.tapWhenSeen("@SceneGetUp0._tutorialHPBonus");
      co_await step;
    }
    co_await p.seconds(0.5);
  }
  {
    Plan step = p.tapWhenSeen("@SceneGetUp0._clock");
    co_await step;
  }
  {
    Plan step = p.tapWhenSeen("@SceneGetUp0._light");
    co_await step;
  }
}

Plan SceneGetUp1(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  {
    Plan step = p.tapWhenSeen("@SceneGetUp1._btnCutain");
    co_await step;
  }
}

Plan SceneGetUp2(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  if (seenAt("@GetUp2._tutorialHPBonus")) {
    {
      Plan step = p.tapWhenSeen("@GetUp2._tutorialHPBonus");
      co_await step;
    }
    co_await p.seconds(0.5);
  }
  {
    Plan step = p.tapWhenSeen("@GetUp2._shadow");
    co_await step;
  }
}

Plan SceneCity(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  {
    Plan step = tapSeenForEver(p, "@SceneCity._birdList", 0.6);
    co_await step;
  }
}

Plan Kitchen(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  {
    Plan step = p.tapWhenSeen("@Kitchen._btnSwitch");
    co_await step;
  }
  co_await p.seconds(1.0);
  {
    Plan step = p.tapWhenSeen("@Kitchen._btnTeapot");
    co_await step;
  }
}

Plan Drink(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  {
    Plan step = p.tapWhenSeen("@SceneDrink._btnGlass");
    co_await step;
  }
}

Plan Work0(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  {
    Plan step = p.tapWhenSeen("@Work0._collider");
    co_await step;
  }
}

// ---- Drawings: she watches the picture being drawn and remembers it.

Plan drawing(Player& p, int slot) {
  {
    Plan step = opening(p);
    co_await step;
  }
  const std::string prefix = "sprites/drawing_";
  std::string seenDrawing;
  co_await p.until(
      [&] {
        GameObject* easel = Player::find(p.scene() + "/Easel");
        if (easel == nullptr) return false;
        for (size_t i = 0; i < easel->childCount(); ++i) {
          GameObject* d = easel->child(i);
          const auto* r = d->GetComponent<SpriteRenderer>();
          if (Player::seen(*d) && r != nullptr && r->color.a > 0.6f &&
              pictureOf(d).rfind(prefix, 0) == 0) {
            seenDrawing = pictureOf(d);
            return true;
          }
        }
        return false;
      },
      "the drawing on the easel", 20.0);
  p.memory().drawings[slot] = seenDrawing;
  p.note("autoplay_memory", {{"what", "drawing"}, {"slot", slot}, {"sprite", seenDrawing}});
}

Plan DrawDrag(Player& p) {
  Plan step = drawing(p, 0);
  co_await step;
}
Plan DrawRain(Player& p) {
  Plan step = drawing(p, 1);
  co_await step;
}
Plan DrawTunnel(Player& p) {
  Plan step = drawing(p, 2);
  co_await step;
}
Plan DrawStars(Player& p) {
  Plan step = drawing(p, 3);
  co_await step;
}
Plan DrawWash(Player& p) {
  Plan step = drawing(p, 4);
  co_await step;
}
Plan DrawClothing(Player& p) {
  Plan step = drawing(p, 5);
  co_await step;
}
Plan DrawHands(Player& p) {
  Plan step = drawing(p, 6);
  co_await step;
}

// ---- Keepsakes.

Plan Balloon(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  // The balloons with a bow stay; the plain ones are let go.
  for (int i = 0;; ++i) {
    GameObject* balloon = Player::find("@Balloon._balloonList[" + std::to_string(i) + "]");
    if (balloon == nullptr) break;
    if (pictureOf(balloon->Find("Body")) != "sprites/balloon") continue;
    {
      Plan step = p.tap(*balloon, "balloon " + std::to_string(i));
      co_await step;
    }
    co_await p.seconds(0.3);
  }
}

Plan Rose(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  for (;;) {
    GameObject* bud = nullptr;
    for (int i = 0;; ++i) {
      GameObject* rose = Player::find("@FlowerScene._roseList[" + std::to_string(i) + "]");
      if (rose == nullptr) break;
      if (pictureOf(rose->Find("Flower")) != "sprites/rose_open") {
        bud = rose;
        break;
      }
    }
    if (bud == nullptr) break;
    {
      Plan step = p.tap(*bud, "rose bud");
      co_await step;
    }
    co_await p.seconds(0.4);
  }
}

// The slot nearest to an object, by its x.
int slotOf(GameObject* o, const std::vector<GameObject*>& slots) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < slots.size(); ++i) {
    const float d = std::abs(slots[i]->transform().position().x - o->transform().position().x);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

Plan Milk(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  std::vector<GameObject*> slots;
  for (int i = 0; i < 4; ++i) {
    if (GameObject* s = Player::find("@MilkScene._posList[" + std::to_string(i) + "]"))
      slots.push_back(s);
  }
  GameObject* sun = Player::seenTarget("@MilkScene._sunList");
  GameObject* drink = Player::find("@MilkScene._drink");
  GameObject* milk = Player::find("@MilkScene._milk");
  if (slots.size() < 4 || sun == nullptr || drink == nullptr || milk == nullptr) {
    p.fail("the sun, the drink, the milk or the four places are not to be seen");
    co_return;
  }
  // The drink goes under the sun, the milk right beside it.
  const int under = slotOf(sun, slots);
  for (int moves = 0; moves < 12; ++moves) {
    if (slotOf(milk, slots) != under + 1) {
      {
        Plan step = p.tap(*milk, "milk");
        co_await step;
      }
    } else if (slotOf(drink, slots) != under) {
      {
        Plan step = p.tap(*drink, "drink");
        co_await step;
      }
    } else {
      break;
    }
    co_await p.seconds(0.3);
  }
}

Plan Letter(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  // The letter on top of the pile, one after the other.
  for (int taken = 0; taken < 12; ++taken) {
    GameObject* top = nullptr;
    for (int i = 0;; ++i) {
      GameObject* l = Player::find("@LetterScene._rankLetterList[" + std::to_string(i) + "]");
      if (l == nullptr) break;
      top = l;
    }
    if (top == nullptr) break;
    {
      Plan step = p.tap(*top, "top letter");
      co_await step;
    }
    co_await p.seconds(0.3);
  }
}

// ---- Evening birds, the picture, the flight.

Plan City2(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  {
    Plan step = tapSeenForEver(p, "@City2._birdList", 0.4);
    co_await step;
  }
}

Plan ScenePole(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  {
    Plan step = tapSeenForEver(p, "@Pole._birdList", 0.4);
    co_await step;
  }
}

Plan Picture(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  // The papers in slot order must carry the pieces the slots showed.
  const auto paper = [](int i) {
    return Player::find("@Picture._paperList[" + std::to_string(i) + "]");
  };
  const auto pieceOn = [&](int i) { return pictureUnder(paper(i), PIECE_PICTURE); };
  for (int i = 0; i < 4; ++i) {
    if (!p.memory().pieces.count(i)) {
      p.fail("the piece of picture slot " + std::to_string(i) + " was never seen");
      co_return;
    }
  }
  for (int i = 0; i < 4; ++i) {
    const std::string want = p.memory().pieces[i];
    if (pieceOn(i) == want) continue;
    int j = i + 1;
    while (j < 4 && pieceOn(j) != want) ++j;
    if (j == 4) {
      p.fail("no paper carries the piece of slot " + std::to_string(i));
      co_return;
    }
    {
      Plan step = p.tap(*paper(i), "paper " + std::to_string(i));
      co_await step;
    }
    co_await p.seconds(0.2);
    {
      Plan step = p.tap(*paper(j), "paper " + std::to_string(j));
      co_await step;
    }
    co_await p.seconds(0.2);
    co_await p.until(
        [] {
          return Player::holds({{"value", "@Picture.isMoving"}, {"is", false}});
        },
        "the papers to settle", 5.0);
    co_await p.seconds(0.1);
  }
}

Plan SceneFly(Player& p) {
  {
    Plan step = opening(p);
    co_await step;
  }
  // She taps the bird whenever its arrow lights up: it points at the sun.
  for (;;) {
    co_await p.until([] { return seenAt("@FlyGuide._aim"); }, "the bird's arrow to light up", 60.0);
    {
      Plan step = p.tapWhenSeen("@Fly._bird");
      co_await step;
    }
    co_await p.seconds(1.2);
  }
}

// ---- The levels that ask for a drawing: she picks what looks like the drawing she saw.

// A tappable picture on the screen that shows this sprite.
GameObject* showing(const std::string& picture) {
  if (picture.empty()) return nullptr;
  for (SpriteRenderer* r : inScenes<SpriteRenderer>()) {
    GameObject& o = r->gameObject();
    if (pictureOf(&o) == picture && Player::seen(o) && o.GetComponent<Collider2D>() != nullptr)
      return &o;
  }
  return nullptr;
}

Plan pickRemembered(Player& p, int slot) {
  co_await opening(p);
  const std::string drawing = p.memory().drawings.count(slot) ? p.memory().drawings[slot] : "";
  if (drawing.empty()) {
    p.fail("the drawing of slot " + std::to_string(slot) + " was never seen");
    co_return;
  }
  co_await p.until([&drawing] { return showing(drawing) != nullptr; }, "the remembered drawing");
  if (GameObject* o = showing(drawing)) {
    Plan step = p.tap(*o, drawing);
    co_await step;
  }
}

Plan SceneDrag0(Player& p) {
  Plan step = pickRemembered(p, 0);
  co_await step;
}
Plan Wash(Player& p) {
  Plan step = pickRemembered(p, 4);
  co_await step;
}
Plan Clothing(Player& p) {
  Plan step = pickRemembered(p, 5);
  co_await step;
}

// The hands change their picture; she taps them while they show the drawing she saw.
Plan SceneHands(Player& p) {
  co_await opening(p);
  const std::string drawing = p.memory().drawings.count(6) ? p.memory().drawings[6] : "";
  if (drawing.empty()) {
    p.fail("the drawing of the hands was never seen");
    co_return;
  }
  for (;;) {
    co_await p.until(
        [] {
          GameObject* hands = Player::find("@Hands._hands");
          return hands != nullptr;
        },
        "the hands");
    GameObject* hands = Player::find("@Hands._hands");
    co_await p.until([hands, &drawing] { return pictureOf(hands) != drawing; },
                     "the hands to show another picture", 15.0);
    co_await p.until([hands, &drawing] { return pictureOf(hands) == drawing; },
                     "the hands to show the drawing", 15.0);
    Plan step = p.tap(*hands, "hands");
    co_await step;
  }
}

// ---- Drag and touch.

Plan SceneDrag1(Player& p) {
  co_await opening(p);
  Plan step = p.tapWhenSeen("@Drag1._btnDrag");
  co_await step;
}

Plan SceneSnuggle(Player& p) {
  co_await opening(p);
  Plan step = p.tapWhenSeen("@Snuggle._touchArea");
  co_await step;
}

Plan Grasp(Player& p) {
  co_await opening(p);
  co_await p.seconds(2.3);
  Plan step = p.tapWhenSeen("@Grasp._grasp0");
  co_await step;
}

Plan Cry(Player& p) {
  co_await opening(p);
  Plan step = p.tapWhenSeen("@Cry._tearDrop");
  co_await step;
}

Plan Cry2(Player& p) {
  co_await opening(p);
  for (;;) {
    Plan step = p.tapWhenSeen("@Cry2._cry1");
    co_await step;
  }
}

Plan ScenePassenger(Player& p) {
  co_await opening(p);
  Plan step = tapSeenForEver(p, "@Passenger._girl", 0.3);
  co_await step;
}

// ---- The commute.

// How far the carriage door nearest to a platform door stands from it.
float nearestDoorGap() {
  float best = std::numeric_limits<float>::max();
  GameObject* gates[] = {Player::find("@SceneTube._gateLeft"),
                         Player::find("@SceneTube._gateRight")};
  for (int i = 0;; ++i) {
    GameObject* carriage = Player::find("@SceneTube._carriageList[" + std::to_string(i) + "]");
    if (carriage == nullptr) break;
    const auto* door = carriage->GetComponent<Collider2D>();
    if (door == nullptr) continue;
    for (GameObject* gate : gates) {
      if (gate != nullptr)
        best = std::min(best, std::abs(door->bounds().center.x - gate->transform().position().x));
    }
  }
  return best;
}

Plan Tube(Player& p) {
  co_await opening(p);
  co_await p.seconds(1.5);
  // Six brakes bring the train to a creep, then she stops it with a door at a mark.
  for (int i = 0; i < 6; ++i) {
    Plan step = p.tapWhenSeen("Tube/Brake");
    co_await step;
    co_await p.frames(6);
  }
  co_await p.until([] { return nearestDoorGap() <= 0.05f; }, "a carriage door at a mark", 40.0);
  Plan stop = p.tapWhenSeen("Tube/Brake");
  co_await stop;
}

Plan Vendor(Player& p) {
  co_await opening(p);
  for (const char* part : {"Vendor/Machine/Select", "Vendor/Machine/CoinSlot"}) {
    Plan step = p.tapWhenSeen(part);
    co_await step;
    co_await p.seconds(1.0);
  }
  Plan take = p.tapWhenSeen("Vendor/Machine/Outlet");
  co_await take;
}

}  // namespace

const std::map<std::string, Strategy>& strategies() {
  static const std::map<std::string, Strategy> table = {
      {"Startup", Startup},
      {"HomeScene", HomeScene},
      {"Introduction", Introduction},
      {"Tutorial", Tutorial},
      {"GameOver", GameOver},
      {"AchievementScene", AchievementScene},
      {"Text", watch},
      {"BeforeEnd", watch},
      {"End", End},
      {"SceneGetUp0", SceneGetUp0},
      {"SceneGetUp1", SceneGetUp1},
      {"SceneGetUp2", SceneGetUp2},
      {"SceneCity", SceneCity},
      {"Kitchen", Kitchen},
      {"Drink", Drink},
      {"Work0", Work0},
      {"DrawDrag", DrawDrag},
      {"Balloon", Balloon},
      {"Rose", Rose},
      {"Milk", Milk},
      {"Letter", Letter},
      {"DrawRain", DrawRain},
      {"DrawTunnel", DrawTunnel},
      {"City2", City2},
      {"DrawStars", DrawStars},
      {"DrawWash", DrawWash},
      {"DrawClothing", DrawClothing},
      {"ScenePole", ScenePole},
      {"Picture", Picture},
      {"DrawHands", DrawHands},
      {"SceneFly", SceneFly},
      {"SceneDrag0", SceneDrag0},
      {"SceneDrag1", SceneDrag1},
      {"SceneSnuggle", SceneSnuggle},
      {"Grasp", Grasp},
      {"Cry", Cry},
      {"Cry2", Cry2},
      {"Tube", Tube},
      {"Vendor", Vendor},
      {"DrinkBoy", watch},
      {"ScenePassenger", ScenePassenger},
      {"Wash", Wash},
      {"Clothing", Clothing},
      {"SceneHands", SceneHands},
  };
  return table;
}

Strategy strategyFor(const std::string& scene) {
  const auto& table = strategies();
  const auto it = table.find(scene);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace tess::autoplay
