// The collectible map (assets/collectibles.json) says where every hidden spot of the game lives:
// each secret-item spot, heart spot, monologue spot and picture slot has a level-table row and an
// id. These tests hold the map to the game's rules (a keepsake is found before the level it lets
// in, a monologue before its story text, spots in hidden rows say so) and hold every level scene
// to the map: a spot in a scene is in the map, and a spot of the map whose scene exists is in that
// scene exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "collectibles/HPBonus.h"
#include "collectibles/Monolog.h"
#include "collectibles/Secret.h"
#include "collectibles/SecretItem.h"
#include "core/CoreTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One spot as the map or a scene gives it: its kind ("Flower" ... for secret items, "Heart",
// "Monolog", "Picture") and its id (the slot number for picture slots).
struct Spot {
  std::string kind;
  int id = 0;
  auto operator<=>(const Spot&) const = default;
};

std::string describe(const Spot& s) {
  return s.kind + " " + std::to_string(s.id);
}

// The secret kinds, the list each fills and the row it lets into the chain.
struct SecretKind {
  const char* kind;
  std::vector<bool> GlobalObject::*list;
  const char* unlocks;
};
const SecretKind SECRET_KINDS[] = {
    {"Flower", &GlobalObject::flowerState, "Rose"},
    {"Bloon", &GlobalObject::ballonState, "Balloon"},
    {"Coin", &GlobalObject::coinState, "DrawStars"},
    {"Crane", &GlobalObject::craneState, "Crane"},
    {"Milk", &GlobalObject::milkState, "Milk"},
    {"Letter", &GlobalObject::letterState, "Letter"},
    {"Marker", &GlobalObject::markerState, "Callendar"},
    {"Umbrella", &GlobalObject::umbrellaState, "RainSnow"},
    {"Watch", &GlobalObject::watchState, "Run"},
};

const fs::path ASSETS = TESS_ASSETS_DIR;

class CollectibleMapTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    game_ = GlobalObject::Instance();
    std::ifstream in(ASSETS / "collectibles.json");
    ASSERT_TRUE(in) << "assets/collectibles.json is missing";
    map_ = json::parse(in);
  }

  int rowOf(const std::string& scene) const {
    for (size_t r = 0; r < game_->levels.size(); ++r)
      if (game_->levels[r].name == scene) return static_cast<int>(r);
    return -1;
  }

  // The row whose skip rule decides whether `row` is played, or "" for a row always played.
  std::string hiddenRowOf(int row) const {
    static const std::set<std::string> single = {"Balloon", "Rose",   "Milk", "Callendar",
                                                 "Crane",   "Letter", "Run",  "Picture"};
    const std::string& name = game_->levels[static_cast<size_t>(row)].name;
    if (single.count(name) != 0) return name;
    const int stars = rowOf("DrawStars"), snow = rowOf("RainSnow");
    if (row >= stars && row <= stars + 5) return "DrawStars";
    if (row >= snow && row <= snow + 2) return "RainSnow";
    return "";
  }

  // Every entry of the map as (spot, entry), the entry's kind named as a scene names it.
  std::vector<std::pair<Spot, json>> mapSpots() const {
    std::vector<std::pair<Spot, json>> out;
    for (const json& e : map_.at("secretItems")) out.push_back({{e.at("kind"), e.at("id")}, e});
    for (const json& e : map_.at("hearts")) out.push_back({{"Heart", e.at("id")}, e});
    for (const json& e : map_.at("monologues")) out.push_back({{"Monolog", e.at("id")}, e});
    for (const json& e : map_.at("pictureSlots")) out.push_back({{"Picture", e.at("slot")}, e});
    return out;
  }

  GlobalObject* game_ = nullptr;
  json map_;
};

TEST_F(CollectibleMapTest, EverySpotOfEveryKindIsPlacedOnceAtTheRowOfItsScene) {
  std::map<std::string, size_t> expected = {{"Heart", game_->hpBonusState.size()},
                                            {"Monolog", game_->monologState.size()},
                                            {"Picture", game_->pictureState.size()}};
  for (const SecretKind& k : SECRET_KINDS) expected[k.kind] = (game_->*k.list).size();
  std::map<std::string, std::set<int>> ids;
  for (const auto& [spot, entry] : mapSpots()) {
    EXPECT_TRUE(ids[spot.kind].insert(spot.id).second) << describe(spot) << " is in the map twice";
    const int row = entry.at("row");
    ASSERT_TRUE(row >= 0 && row < static_cast<int>(game_->levels.size())) << describe(spot);
    EXPECT_EQ(game_->levels[static_cast<size_t>(row)].name, entry.at("scene").get<std::string>())
        << describe(spot) << ": row " << row << " is another scene";
  }
  for (const auto& [kind, count] : expected) {
    std::set<int> all;
    for (int i = 0; i < static_cast<int>(count); ++i) all.insert(i);
    EXPECT_EQ(ids[kind], all) << kind << " spots are not exactly 0.." << count - 1;
  }
}

TEST_F(CollectibleMapTest, AKeepsakeIsFoundInEarlierLevelsThanTheOneItLetsIn) {
  for (const SecretKind& k : SECRET_KINDS) {
    const int unlocked = rowOf(k.unlocks);
    std::set<std::string> scenes;
    for (const json& e : map_.at("secretItems")) {
      if (e.at("kind") != k.kind) continue;
      EXPECT_LT(e.at("row").get<int>(), unlocked)
          << k.kind << " " << e.at("id") << " lies at or after the row it lets in";
      scenes.insert(e.at("scene").get<std::string>());
    }
    if ((game_->*k.list).size() > 1) {
      EXPECT_GE(scenes.size(), 2u) << k.kind << " spots all lie in one level";
    }
  }
}

TEST_F(CollectibleMapTest, AMonologueLiesInTheChapterBeforeItsStoryText) {
  std::vector<int> textRows(9, -1);
  for (size_t r = 0; r < game_->levels.size(); ++r)
    if (game_->levels[r].name == "Text")
      textRows[static_cast<size_t>(game_->levels[r].enterTimes)] = static_cast<int>(r);
  for (const json& e : map_.at("monologues")) {
    const int group = e.at("id").get<int>() / 3;
    const int row = e.at("row");
    const int chapterStart = group == 0 ? 2 : textRows[static_cast<size_t>(group - 1)] + 1;
    EXPECT_TRUE(row >= chapterStart && row < textRows[static_cast<size_t>(group)])
        << "monologue " << e.at("id") << " at row " << row << " is not in the chapter before text "
        << group;
  }
}

TEST_F(CollectibleMapTest, ASpotInAHiddenRowNamesTheRowThatLetsItIn) {
  for (const auto& [spot, entry] : mapSpots()) {
    const std::string hidden = hiddenRowOf(entry.at("row"));
    EXPECT_EQ(entry.value("hiddenRow", std::string()), hidden) << describe(spot);
  }
}

// The spots a scene file holds, by kind and id.
std::vector<Spot> sceneSpots(const fs::path& file) {
  std::vector<Spot> out;
  for (const auto& root :
       SceneLoader::buildScene(SceneLoader::readJson(file.string()), file.string())) {
    for (auto* item : root->GetComponentsInChildren<SecretItem>(true))
      out.push_back({SecretItem::typeName(item->type), item->Id});
    for (auto* heart : root->GetComponentsInChildren<HPBonus>(true))
      out.push_back({"Heart", heart->Id});
    for (auto* monolog : root->GetComponentsInChildren<Monolog>(true))
      out.push_back({"Monolog", monolog->Id});
    for (auto* slot : root->GetComponentsInChildren<Secret>(true))
      out.push_back({"Picture", slot->currentSecretId});
  }
  return out;
}

TEST_F(CollectibleMapTest, EverySceneHoldsExactlyTheSpotsTheMapGivesIt) {
  std::map<std::string, std::multiset<Spot>> wanted;
  for (const auto& [spot, entry] : mapSpots()) wanted[entry.at("scene")].insert(spot);
  for (const auto& file : fs::directory_iterator(ASSETS / "scenes")) {
    const std::string name = file.path().filename().string();
    if (!name.ends_with(".scene.json")) continue;
    const std::string scene = name.substr(0, name.size() - std::string(".scene.json").size());
    std::multiset<Spot> found;
    for (const Spot& s : sceneSpots(file.path())) found.insert(s);
    const std::multiset<Spot>& expected = wanted[scene];
    for (const Spot& s : std::set<Spot>(found.begin(), found.end())) {
      EXPECT_EQ(found.count(s), 1u) << scene << " holds " << describe(s) << " more than once";
      EXPECT_EQ(expected.count(s), 1u) << scene << " holds " << describe(s) << ", not in the map";
    }
    for (const Spot& s : expected)
      EXPECT_EQ(found.count(s), 1u) << scene << " lacks " << describe(s) << " of the map";
  }
}

}  // namespace
}  // namespace tess
