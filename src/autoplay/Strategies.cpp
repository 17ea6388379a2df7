#include "autoplay/Strategies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <set>
#include <vector>

#include "autoplay/Player.h"
#include "collectibles/BonusSpot.h"
#include "collectibles/HPBonus.h"
#include "collectibles/Monolog.h"
#include "collectibles/Secret.h"
#include "collectibles/SecretItem.h"
#include "levels/CalendarCrane.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/input/AutomationScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "play/LevelController.h"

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
    AWAIT_PLAN(p.tap(*next->object, next->kind + " " + std::to_string(next->id)));
    co_await p.seconds(0.3);
  }
}

// The scene has faded in and she has looked at it.
Plan lookAtScene(Player& p) {
  co_await p.seconds(0.7);
  co_await p.until([&p] { return p.lookedAtScene(); }, "the scene to fade in");
}

// What every level does first: wait for the fade-in, look, take what is hidden.
Plan opening(Player& p) {
  AWAIT_PLAN(lookAtScene(p));
  rememberPieces(p);
  AWAIT_PLAN(takeCollectibles(p));
}

// The level on the screen is decided: its ending plays and a tap would only be a wrong one.
bool decided() {
  for (LevelController* level : inScenes<LevelController>()) {
    if (level->_gameover) return true;
  }
  return false;
}

// Taps the newest seen entry of a list again and again until the level is won.
Plan tapSeenUntilWon(Player& p, std::string list, double every) {
  while (!decided()) {
    if (GameObject* o = Player::seenTarget(list)) {
      AWAIT_PLAN(p.tap(*o, list));
    }
    co_await p.seconds(every);
  }
}

// Nothing to do: the scene plays by itself.
Plan watch(Player& p) {
  AWAIT_PLAN(opening(p));
}

// A story text is looked at once its first line shows.
Plan storyText(Player& p) {
  p.shootWhen([] {
    GameObject* poem = Player::find("@SceneText._poetry");
    const Text* text = poem != nullptr ? poem->GetComponent<Text>() : nullptr;
    return text != nullptr && !text->text.empty() && text->color.a > 0.95f;
  });
  AWAIT_PLAN(opening(p));
}

// ---- Front end.

Plan Startup(Player& p) {
  // With a policy panel (a window without a stored consent) she agrees to it; on a Simplified
  // Chinese system the age page then asks her to enter. She taps again while either stays open
  // (a tap that did not take: the window's own pointer moved meanwhile).
  static const std::string agree = "PolicyPanel/Panel/Agree";
  static const std::string enter = "AgeCanvas/Page/Enter";
  for (;;) {
    co_await p.until(
        [] { return Player::seenTarget(agree) != nullptr || Player::seenTarget(enter) != nullptr; },
        "the policy panel or the age page", 600.0);
    if (GameObject* button = Player::seenTarget(agree)) {
      AWAIT_PLAN(p.tap(*button, agree));
    } else if (GameObject* button = Player::seenTarget(enter)) {
      AWAIT_PLAN(p.tap(*button, enter));
    }
    co_await p.seconds(1.0);
  }
}

Plan HomeScene(Player& p) {
  co_await p.seconds(1.0);
  if (p.summarised()) {
    p.quit();
    co_return;
  }
  // A data folder a run was left in offers that run: she goes on with it.
  static const std::string resume = "Canvas/LoadPage/Offer/OK";
  if (GameObject* button = Player::seenTarget(resume)) {
    AWAIT_PLAN(p.tap(*button, resume));
    co_return;
  }
  AWAIT_PLAN(p.tapWhenSeen("@MenuButtons.PlayButton"));
}

// The opening plays to its end, which opens the tutorial when it is on.
Plan Introduction(Player& p) {
  co_await p.seconds(0.0);
}

// She reads each line of the tutorial and taps for the next one.
Plan Tutorial(Player& p) {
  const glm::vec2 panel(0.5f * static_cast<float>(Screen::width()),
                        0.5f * static_cast<float>(Screen::height()));
  for (int line = 0; line < 20; ++line) {
    co_await p.seconds(1.5);
    AWAIT_PLAN(p.tapAt(panel, "the tutorial's line"));
  }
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
    AWAIT_PLAN(p.tapWhenSeen("@GameOverScene.btnContinue"));
    co_return;
  }
  // The result panel: the run is over short of the ending.
  co_await p.until([] { return seenAt("@GameOverScene.btnScreenHome"); },
                   "the result panel's home button", 60.0);
  p.screenshot("Result");
  p.summarise(shownScore(), shownStars(), false);
  co_await p.frames(2);
  AWAIT_PLAN(p.tapWhenSeen("@GameOverScene.btnScreenHome"));
}

Plan AchievementScene(Player& p) {
  co_await p.seconds(1.0);
  if (p.summarised()) {
    p.quit();
    co_return;
  }
  AWAIT_PLAN(p.tapWhenSeen("Header/Top/Home"));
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
  AWAIT_PLAN(opening(p));
  // On the first launch the tutorial shows a heart to take.
  if (seenAt("@SceneGetUp0._tutorialHPBonus")) {
    AWAIT_PLAN(p.tapWhenSeen("@SceneGetUp0._tutorialHPBonus"));
    co_await p.seconds(0.5);
  }
  AWAIT_PLAN(p.tapWhenSeen("@SceneGetUp0._clock"));
  AWAIT_PLAN(p.tapWhenSeen("@SceneGetUp0._light"));
}

Plan SceneGetUp1(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@SceneGetUp1._btnCutain"));
}

Plan SceneGetUp2(Player& p) {
  AWAIT_PLAN(opening(p));
  if (seenAt("@GetUp2._tutorialHPBonus")) {
    AWAIT_PLAN(p.tapWhenSeen("@GetUp2._tutorialHPBonus"));
    co_await p.seconds(0.5);
  }
  AWAIT_PLAN(p.tapWhenSeen("@GetUp2._shadow"));
}

Plan SceneCity(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(tapSeenUntilWon(p, "@SceneCity._birdList", 0.6));
}

Plan Kitchen(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@Kitchen._btnSwitch"));
  co_await p.seconds(1.0);
  AWAIT_PLAN(p.tapWhenSeen("@Kitchen._btnTeapot"));
}

Plan Drink(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@SceneDrink._btnGlass"));
}

Plan Work0(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@Work0._collider"));
}

// ---- Drawings: she watches the picture being drawn and remembers it.

// The drawing on the easel of the scene once it is at least this opaque; empty while none is.
std::string drawingOnEasel(const std::string& scene, float alpha) {
  const std::string prefix = "sprites/drawing_";
  GameObject* easel = Player::find(scene + "/Easel");
  if (easel == nullptr) return {};
  for (size_t i = 0; i < easel->childCount(); ++i) {
    GameObject* d = easel->child(i);
    const auto* r = d->GetComponent<SpriteRenderer>();
    // Where it is on the screen last: most of the easel's children are no drawing.
    if (r == nullptr || r->color.a <= alpha) continue;
    std::string picture = pictureOf(d);
    if (picture.rfind(prefix, 0) == 0 && Player::seen(*d)) return picture;
  }
  return {};
}

// She looks at the drawing as soon as it is painted, before she takes what is hidden: the scene
// ends a few seconds of game time later, and when frames are long (a loaded machine) the taps on
// the collectibles can take all of them, so a look after them would find the scene gone.
Plan drawing(Player& p, int slot) {
  // The scene is looked at once the drawing is fully painted.
  const std::string scene = p.scene();
  p.shootWhen([scene] { return !drawingOnEasel(scene, 0.98f).empty(); });
  AWAIT_PLAN(lookAtScene(p));
  std::string seenDrawing;
  co_await p.until(
      [&] {
        seenDrawing = drawingOnEasel(p.scene(), 0.6f);
        return !seenDrawing.empty();
      },
      "the drawing on the easel", 20.0);
  p.memory().drawings[slot] = seenDrawing;
  p.note("autoplay_memory", {{"what", "drawing"}, {"slot", slot}, {"sprite", seenDrawing}});
  rememberPieces(p);
  AWAIT_PLAN(takeCollectibles(p));
}

Plan DrawDrag(Player& p) {
  AWAIT_PLAN(drawing(p, 0));
}
Plan DrawRain(Player& p) {
  AWAIT_PLAN(drawing(p, 1));
}
Plan DrawTunnel(Player& p) {
  AWAIT_PLAN(drawing(p, 2));
}
Plan DrawStars(Player& p) {
  AWAIT_PLAN(drawing(p, 3));
}
Plan DrawWash(Player& p) {
  AWAIT_PLAN(drawing(p, 4));
}
Plan DrawClothing(Player& p) {
  AWAIT_PLAN(drawing(p, 5));
}
Plan DrawHands(Player& p) {
  AWAIT_PLAN(drawing(p, 6));
}

// ---- Keepsakes.

Plan Balloon(Player& p) {
  AWAIT_PLAN(opening(p));
  // The balloons with a bow stay; the plain ones are let go.
  for (int i = 0;; ++i) {
    GameObject* balloon = Player::find("@Balloon._balloonList[" + std::to_string(i) + "]");
    if (balloon == nullptr) break;
    if (pictureOf(balloon->Find("Body")) != "sprites/balloon") continue;
    AWAIT_PLAN(p.tap(*balloon, "balloon " + std::to_string(i)));
    co_await p.seconds(0.3);
  }
}

Plan Rose(Player& p) {
  AWAIT_PLAN(opening(p));
  while (!decided()) {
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
    AWAIT_PLAN(p.tap(*bud, "rose bud"));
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
  AWAIT_PLAN(opening(p));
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
      AWAIT_PLAN(p.tap(*milk, "milk"));
    } else if (slotOf(drink, slots) != under) {
      AWAIT_PLAN(p.tap(*drink, "drink"));
    } else {
      break;
    }
    co_await p.seconds(0.3);
  }
}

Plan Letter(Player& p) {
  AWAIT_PLAN(opening(p));
  // The letter on top of the pile, one after the other.
  for (int taken = 0; taken < 12; ++taken) {
    GameObject* top = nullptr;
    for (int i = 0;; ++i) {
      GameObject* l = Player::find("@LetterScene._rankLetterList[" + std::to_string(i) + "]");
      if (l == nullptr) break;
      top = l;
    }
    if (top == nullptr) break;
    AWAIT_PLAN(p.tap(*top, "top letter"));
    co_await p.seconds(0.3);
  }
}

// ---- Evening birds, the picture, the flight.

Plan City2(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(tapSeenUntilWon(p, "@City2._birdList", 0.4));
}

Plan ScenePole(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(tapSeenUntilWon(p, "@Pole._birdList", 0.4));
}

// A resumed run can ask for something she saw before the game was left (a drawing, a picture
// piece): she does not remember it, so she leaves the level through its home button (a heart),
// and the game-over screen's Continue takes her back to where it is shown again. The first tap
// only warns that leaving costs a heart; she taps again while the warning shows, and once more
// after a frame so long that the warning was over before her tap came (the plan ends with the
// scene).
Plan forgotten(Player& p, std::string what) {
  p.note("autoplay_memory", {{"what", "forgotten"}, {"of", what}});
  for (;;) {
    AWAIT_PLAN(p.tapWhenSeen("@GameButtons.HomeButton"));
    co_await p.seconds(0.5);
  }
}

Plan Picture(Player& p) {
  AWAIT_PLAN(opening(p));
  // The papers in slot order must carry the pieces the slots showed.
  const auto paper = [](int i) {
    return Player::find("@Picture._paperList[" + std::to_string(i) + "]");
  };
  const auto pieceOn = [&](int i) { return pictureUnder(paper(i), PIECE_PICTURE); };
  for (int i = 0; i < 4; ++i) {
    if (!p.memory().pieces.count(i)) {
      AWAIT_PLAN(forgotten(p, "the piece of picture slot " + std::to_string(i)));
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
    AWAIT_PLAN(p.tap(*paper(i), "paper " + std::to_string(i)));
    co_await p.seconds(0.2);
    AWAIT_PLAN(p.tap(*paper(j), "paper " + std::to_string(j)));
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
  AWAIT_PLAN(opening(p));
  // She taps the bird whenever its arrow lights up: it points at the sun.
  while (!decided()) {
    co_await p.until([] { return seenAt("@FlyGuide._aim"); }, "the bird's arrow to light up", 60.0);
    AWAIT_PLAN(p.tapWhenSeen("@Fly._bird"));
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

// Taps the candidate that shows the drawing she saw in that slot.
Plan pickDrawing(Player& p, int slot) {
  const std::string drawing = p.memory().drawings.count(slot) ? p.memory().drawings[slot] : "";
  if (drawing.empty()) {
    AWAIT_PLAN(forgotten(p, "the drawing of slot " + std::to_string(slot)));
    co_return;
  }
  co_await p.until([&drawing] { return showing(drawing) != nullptr; }, "the remembered drawing");
  if (GameObject* o = showing(drawing)) {
    AWAIT_PLAN(p.tap(*o, drawing));
  }
}

Plan pickRemembered(Player& p, int slot) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(pickDrawing(p, slot));
}

Plan SceneDrag0(Player& p) {
  AWAIT_PLAN(pickRemembered(p, 0));
}
Plan Wash(Player& p) {
  AWAIT_PLAN(pickRemembered(p, 4));
}
Plan Clothing(Player& p) {
  AWAIT_PLAN(pickRemembered(p, 5));
}

// The hands change their picture; she taps them while they show the drawing she saw.
Plan SceneHands(Player& p) {
  AWAIT_PLAN(opening(p));
  const std::string drawing = p.memory().drawings.count(6) ? p.memory().drawings[6] : "";
  if (drawing.empty()) {
    AWAIT_PLAN(forgotten(p, "the drawing of the hands"));
    co_return;
  }
  while (!decided()) {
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
    AWAIT_PLAN(p.tap(*hands, "hands"));
  }
}

// ---- Drag and touch.

Plan SceneDrag1(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@Drag1._btnDrag"));
}

Plan SceneSnuggle(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@Snuggle._touchArea"));
}

Plan Grasp(Player& p) {
  AWAIT_PLAN(opening(p));
  co_await p.seconds(2.3);
  AWAIT_PLAN(p.tapWhenSeen("@Grasp._grasp0"));
}

Plan Cry(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@Cry._tearDrop"));
}

Plan Cry2(Player& p) {
  AWAIT_PLAN(opening(p));
  while (!decided()) {
    AWAIT_PLAN(p.tapWhenSeen("@Cry2._cry1"));
  }
}

Plan ScenePassenger(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(tapSeenUntilWon(p, "@Passenger._girl", 0.3));
}

// ---- The commute.

// How far the carriage door nearest to a platform door stands from it.
float nearestDoorGap() {
  float best = std::numeric_limits<float>::max();
  GameObject* gates[] = {Player::find("@SceneTube._gateLeft"),
                         Player::find("@SceneTube._gateRight")};
  for (GameObject* carriage : Player::findAll("@SceneTube._carriageList")) {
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
  AWAIT_PLAN(opening(p));
  co_await p.seconds(1.5);
  // Six brakes bring the train to a creep, then she stops it with a door at a mark.
  for (int i = 0; i < 6; ++i) {
    AWAIT_PLAN(p.tapWhenSeen("Tube/Brake"));
    co_await p.frames(6);
  }
  co_await p.until([] { return nearestDoorGap() <= 0.05f; }, "a carriage door at a mark", 40.0);
  AWAIT_PLAN(p.tapWhenSeen("Tube/Brake"));
}

Plan Vendor(Player& p) {
  AWAIT_PLAN(opening(p));
  for (const char* part : {"Vendor/Machine/Select", "Vendor/Machine/CoinSlot"}) {
    AWAIT_PLAN(p.tapWhenSeen(part));
    co_await p.seconds(1.0);
  }
  AWAIT_PLAN(p.tapWhenSeen("Vendor/Machine/Outlet"));
}

// ---- Midday and evening.

// The object's point on the screen, or nothing.
std::optional<glm::vec2> pointOf(GameObject* o) {
  if (o == nullptr) return std::nullopt;
  std::string why;
  return AutomationScript::screenPointOf(*o, why, &Player::mainCamera);
}

// The sun shows up somewhere in the sky and swells; she taps it while it grows, since it is
// about to vanish once it shrinks.
Plan SceneSpin(Player& p) {
  AWAIT_PLAN(opening(p));
  while (!decided()) {
    float lastScale = -1.0f;
    co_await p.until(
        [&lastScale] {
          GameObject* sun = Player::seenTarget("@SceneSpin._sun");
          const float scale = sun != nullptr ? sun->transform().localScale().x : -1.0f;
          const bool growing = lastScale > 0.0f && scale > lastScale;
          lastScale = scale;
          return growing || decided();
        },
        "the sun to swell");
    GameObject* sun = Player::seenTarget("@SceneSpin._sun");
    if (sun != nullptr && !decided()) AWAIT_PLAN(p.tap(*sun, "sun"));
    co_await p.seconds(0.4);
  }
}

// She crosses off the days from the first up to the one before the circled date.
Plan Callendar(Player& p) {
  AWAIT_PLAN(opening(p));
  const std::vector<GameObject*> days = Player::findAll("@Callendar._dayList");
  const auto circle = pointOf(Player::seenTarget("@Callendar._targetDay"));
  if (days.empty() || !circle) {
    p.fail("the calendar's days or its circled date are not to be seen");
    co_return;
  }
  size_t circled = 0;
  float nearest = std::numeric_limits<float>::max();
  for (size_t i = 0; i < days.size(); ++i) {
    const auto at = pointOf(days[i]);
    if (at && glm::distance(*at, *circle) < nearest) {
      nearest = glm::distance(*at, *circle);
      circled = i;
    }
  }
  for (size_t i = 0; i < circled; ++i) {
    AWAIT_PLAN(p.tap(*days[i], "day " + std::to_string(i + 1)));
    co_await p.seconds(0.15);
  }
}

// Which of the cranes hang still: their points on the screen over four frames. A swinging crane
// can stand at the same point in two frames around the turn of its swing, never in four.
Plan lookAtCranes(Player& p, std::vector<GameObject*> cranes, std::vector<bool>* still) {
  constexpr int looks = 4;
  std::vector<std::optional<glm::vec2>> first;
  for (GameObject* c : cranes) first.push_back(pointOf(c));
  still->assign(cranes.size(), true);
  for (int look = 1; look < looks; ++look) {
    co_await p.frames(1);
    for (size_t i = 0; i < cranes.size(); ++i) {
      const auto now = pointOf(cranes[i]);
      (*still)[i] = (*still)[i] && first[i] && now && glm::distance(*first[i], *now) < 0.01f;
    }
  }
}

// The cranes light up one after the other when the level opens: she notes the order and stops
// them in it. Should one not stay still, a wrong one sets them all swinging again and lights the
// order once more, which she watches again.
Plan Crane(Player& p) {
  const std::vector<GameObject*> cranes = Player::findAll("@CraneScene._craneList");
  if (cranes.empty()) {
    p.fail("the cranes are not to be seen");
    co_return;
  }
  std::vector<bool> still;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // The order as it lights up: each crane once, at its brightest.
    std::vector<size_t> order;
    co_await p.until(
        [&] {
          for (size_t i = 0; i < cranes.size(); ++i) {
            const bool lit = CraneSwings::lightOf(cranes[i]->handle()) > 0.8f;
            if (lit && std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
          }
          return order.size() == cranes.size();
        },
        "the cranes to light up in their order", 15.0);
    // What is hidden is taken once the order is known (the order shows as the level opens).
    if (attempt == 0) AWAIT_PLAN(opening(p));
    bool allStill = true;
    for (size_t next : order) {
      AWAIT_PLAN(p.tap(*cranes[next], "crane " + std::to_string(next)));
      AWAIT_PLAN(lookAtCranes(p, cranes, &still));
      if (!still[next]) {
        allStill = false;
        break;
      }
    }
    if (allStill) co_return;
  }
  p.fail("the cranes did not stay still in the order they lit up in");
}

// One of the fourteen places hides the ringing phone; the ring waves blink on its side (or
// either side for a place in the middle). She tries the places on that side, then the middle.
Plan PhoneCall(Player& p) {
  AWAIT_PLAN(opening(p));
  const auto ringing = [](const char* side) {
    GameObject* ring = Player::find(std::string("PhoneCall/") + side);
    const auto* r = ring != nullptr ? ring->GetComponent<SpriteRenderer>() : nullptr;
    return ring != nullptr && Player::seen(*ring) && r != nullptr && r->color.a > 0.5f;
  };
  co_await p.until([&ringing] { return ringing("RingLeft") || ringing("RingRight"); },
                   "the phone to ring on one side", 10.0);
  const float side = ringing("RingLeft") ? -1.0f : 1.0f;
  const std::vector<GameObject*> places = Player::findAll("@ScenePhoneCall._objList");
  const std::vector<GameObject*> phones = Player::findAll("@ScenePhoneCall._phoneList");
  // The places of the ringing side first, the middle ones after, far sides never.
  constexpr float MIDDLE = 1.5f;
  std::vector<GameObject*> tries;
  for (int pass = 0; pass < 2; ++pass) {
    for (GameObject* place : places) {
      const float x = place->transform().position().x * side;
      if ((pass == 0 && x > MIDDLE) || (pass == 1 && std::abs(x) <= MIDDLE)) tries.push_back(place);
    }
  }
  const auto phoneShown = [&phones] {
    return std::any_of(phones.begin(), phones.end(),
                       [](GameObject* phone) { return Player::seen(*phone); });
  };
  for (GameObject* place : tries) {
    if (phoneShown()) break;
    if (!Player::seen(*place)) continue;
    AWAIT_PLAN(p.tap(*place, place->name()));
    co_await p.seconds(0.3);
  }
}

Plan Sleep(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@SceneSleep._girl"));
}

// A tap starts her running and she stops by herself a moment later (a tap while she runs stops
// her): she is tapped each time she stands still, until she is past the right edge.
Plan Run(Player& p) {
  AWAIT_PLAN(opening(p));
  while (!decided()) {
    GameObject* girl = Player::seenTarget("@Run._girl");
    if (girl == nullptr) {
      co_await p.frames(1);
      continue;
    }
    AWAIT_PLAN(p.tap(*girl, "girl"));
    co_await p.frames(3);
    float lastX = std::numeric_limits<float>::max();
    co_await p.until(
        [&lastX] {
          GameObject* g = Player::find("@Run._girl");
          const float x = g != nullptr ? g->transform().position().x : 0.0f;
          const bool still = std::abs(x - lastX) < 1e-4f;
          lastX = x;
          return still;
        },
        "the girl to stop running", 10.0);
  }
}

// Five taps on the drifting lights in a row; a miss would start over.
Plan Window(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(tapSeenUntilWon(p, "@SceneWindow._hitArea", 0.5));
}

// ---- The ride home.

// The bicycle drifts to one side, faster with every touch; a touch on it turns the drift the
// other way. She keeps it in the middle of the road, clear of the trees at its edges, turning it
// back whenever it drifts away from the middle; every one of those touches speeds the ride up.
// It drifts from the first frame, so she does not wait for the fade-in.
Plan Bicycle(Player& p) {
  GameObject* bike = Player::find("@Bicycle._bicycle");
  GameObject* left = Player::find("@Bicycle._treeLeft");
  GameObject* right = Player::find("@Bicycle._treeRight");
  if (bike == nullptr || left == nullptr || right == nullptr) {
    p.fail("the bicycle or the road's edges are not to be seen");
    co_return;
  }
  const float middle = 0.5f * (left->transform().position().x + right->transform().position().x);
  constexpr float KEEP_WITHIN = 0.6f;
  float lastX = bike->transform().position().x;
  while (!decided()) {
    co_await p.frames(1);
    const float x = bike->transform().position().x - middle;
    const float drift = x - lastX;
    lastX = x;
    if ((x > KEEP_WITHIN && drift > 0.0f) || (x < -KEEP_WITHIN && drift < 0.0f)) {
      AWAIT_PLAN(p.tap(*bike, "bicycle"));
      // The turn shows a frame later.
      co_await p.frames(1);
      lastX = bike->transform().position().x - middle;
    }
  }
}

Plan Bicycle2(Player& p) {
  AWAIT_PLAN(pickRemembered(p, 2));
}

// She sends the boy off and switches the lamp on; once every star is out she picks the one the
// drawing showed.
Plan Bridge(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@Bridge._boy"));
  co_await p.seconds(0.5);
  AWAIT_PLAN(p.tapWhenSeen("@Bridge._light"));
  co_await p.until(
      [] {
        const std::vector<GameObject*> stars = Player::findAll("@Bridge._starList");
        return !stars.empty() && std::all_of(stars.begin(), stars.end(),
                                             [](GameObject* star) { return Player::seen(*star); });
      },
      "every star to come out", 20.0);
  co_await p.seconds(0.3);
  AWAIT_PLAN(pickDrawing(p, 3));
}

// ---- Rain and snow.

Plan Rain(Player& p) {
  AWAIT_PLAN(pickRemembered(p, 1));
}

// The flake falls to the ground in three seconds; a touch sends it straight towards the palms,
// and it goes on past them. She touches whenever it drifts away from them, so it swings about
// the palms until it lands in them. It falls from the first frame, so she does not wait.
Plan RainSnow(Player& p) {
  GameObject* snow = Player::find("@RainSnow._snow");
  GameObject* palms = Player::find("@RainSnow._hands");
  if (snow == nullptr || palms == nullptr) {
    p.fail("the snowflake or the palms are not to be seen");
    co_return;
  }
  const auto away = [snow, palms] {
    const glm::vec3 d = snow->transform().position() - palms->transform().position();
    return glm::length(glm::vec2(d.x, d.z));
  };
  // Closer than this to the palms' middle it is well over them.
  constexpr float OVER_THE_PALMS = 1.0f;
  float last = away();
  while (!decided()) {
    co_await p.frames(1);
    const float now = away();
    const bool nearer = now < last - 1e-4f;
    last = now;
    if (!nearer && now > OVER_THE_PALMS) {
      AWAIT_PLAN(p.tap(*palms, "palms"));
      // The push shows a frame later.
      co_await p.frames(1);
      last = away();
    }
  }
}

// She touches the rain drop; the boy comes into sight among the umbrellas, and once he stands
// still she touches him.
Plan RainSnow1(Player& p) {
  AWAIT_PLAN(opening(p));
  AWAIT_PLAN(p.tapWhenSeen("@RainSnow1._rainDrop"));
  co_await p.seconds(0.5);
  std::optional<glm::vec2> last;
  co_await p.until(
      [&last] {
        const auto now = pointOf(Player::seenTarget("@RainSnow1._boy"));
        const bool still = now && last && glm::distance(*now, *last) < 0.01f;
        last = now;
        return still;
      },
      "the boy to stand still", 10.0);
  AWAIT_PLAN(p.tapWhenSeen("@RainSnow1._boy"));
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
      {"Text", storyText},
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
      {"SceneSpin", SceneSpin},
      {"Callendar", Callendar},
      {"Crane", Crane},
      {"PhoneCall", PhoneCall},
      {"Sleep", Sleep},
      {"Run", Run},
      {"Window", Window},
      {"Bicycle", Bicycle},
      {"Bicycle2", Bicycle2},
      {"Bridge", Bridge},
      {"Rain", Rain},
      {"RainSnow", RainSnow},
      {"RainSnow1", RainSnow1},
      {"RainSnow2", watch},
  };
  return table;
}

Strategy strategyFor(const std::string& scene) {
  const auto& table = strategies();
  const auto it = table.find(scene);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace tess::autoplay
