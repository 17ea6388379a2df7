// The scenes of the city street, the commute, the ride home, the rain and the snow and the two
// scenes that play by themselves, as they ship: each builds from its file with its controller's
// references all set, its animation controllers hold every parameter the code sets, and the
// level's animation reaches a state that ends the scene once the parameters its code sets are
// raised (and never without them, unless the scene plays by itself).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeRegistry.h"
#include "support/ReferenceCheck.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct SceneCase {
  std::string scene;
  std::string controller;                 // the controller component on the root
  std::vector<std::string> parameters;    // the bools the code sets on the root's controller
  std::set<std::string> endsFrom;         // raised, they lead to the scene's end; empty: no
  bool playsByItself = false;             // its animation ends the scene without any parameter
  std::vector<std::string> hookedStates;  // states that must carry the DefaultState hook
};

void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.scene;
}

// The lists the levels fill while they play (live copies, built carriages).
const std::set<std::string> FILLED_IN_PLAY = {"SceneCity._birdList", "City2._birdList",
                                              "Pole._birdList", "SceneTube._carriageList",
                                              "Passenger._peopleList"};

std::vector<SceneCase> cases() {
  return {
      {"SceneCity", "SceneCity", {}, {}, false, {}},
      {"City2", "City2", {}, {}, false, {}},
      {"ScenePole", "Pole", {}, {}, false, {}},
      {"Tube", "SceneTube", {}, {}, false, {}},
      {"Vendor", "SceneVendor", {"Ready", "Coin", "Get"}, {"Ready", "Coin", "Get"}, false, {}},
      {"DrinkBoy", "DrinkBoy", {}, {}, true, {}},
      {"ScenePassenger", "Passenger", {}, {}, false, {}},
      {"Bicycle", "Bicycle", {}, {}, false, {}},
      {"Bicycle2", "Bicycle2", {"NextLevel"}, {"NextLevel"}, false, {}},
      {"Bridge",
       "Bridge",
       {"Go", "TurnOn", "NextLevel"},
       {"Go", "TurnOn", "NextLevel"},
       false,
       {"animStars"}},
      {"Rain", "Rain", {"NextLevel"}, {"NextLevel"}, false, {}},
      {"RainSnow", "RainSnow", {}, {}, false, {}},
      {"RainSnow1", "RainSnow1", {"SwitchToBoy", "GotoNextLevel"}, {"GotoNextLevel"}, false, {}},
      {"RainSnow2", "RainSnow2", {}, {}, true, {}},
  };
}

json readJson(const fs::path& file) {
  return SceneLoader::readJson(file.string());
}

json controllerOf(const std::string& scene) {
  return readJson(fs::path(Paths::assetsDir()) / "resources" / "anim" /
                  (scene + ".controller.json"));
}

class WayHomeScenes : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    Paths::setAssetsDir(TESS_ASSETS_DIR);
    Resources::clearCache();
  }
  Engine engine_;
};

TEST_P(WayHomeScenes, TheControllerFindsEveryReference) {
  const SceneCase& c = GetParam();
  const fs::path file = fs::path(Paths::assetsDir()) / "scenes" / (c.scene + ".scene.json");
  const auto roots = SceneLoader::buildScene(readJson(file), file.string());
  Component* controller = nullptr;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    for (const auto& comp : o.components()) {
      if (comp->typeInfo() != nullptr && comp->typeInfo()->name == c.controller) {
        controller = comp.get();
      }
    }
    for (const auto& child : o.children()) walk(*child);
  };
  for (const auto& root : roots) walk(*root);
  ASSERT_NE(controller, nullptr) << c.scene << " carries no " << c.controller;
  std::vector<std::string> missing;
  controller->typeInfo()->forEachField([&](const FieldInfo& f) {
    if (!f.objects || FILLED_IN_PLAY.count(c.controller + "." + f.name)) return;
    const json value = f.write(*controller);
    if (test::referenceLeftEmpty(value, true)) missing.push_back(f.name);
  });
  EXPECT_TRUE(missing.empty()) << c.scene << ": " << c.controller << " misses "
                               << json(missing).dump();
}

// The states reachable from the default state, taking the transitions whose conditions are all
// raised (exit times always pass).
std::set<std::string> reachable(const json& doc, const std::set<std::string>& raised) {
  const std::string first = doc.at("states")[0].at("name");
  std::set<std::string> seen = {doc.value("defaultState", first)};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& t : doc.value("transitions", json::array())) {
      const std::string from = t.at("from");
      if (from != "*" && !seen.count(from)) continue;
      bool holds = true;
      for (const auto& cond : t.value("conditions", json::array())) {
        if (!raised.count(cond.at("parameter").get<std::string>())) holds = false;
      }
      if (holds && seen.insert(t.at("to").get<std::string>()).second) grew = true;
    }
  }
  return seen;
}

bool endsTheScene(const json& doc, const std::set<std::string>& states) {
  for (const auto& state : doc.at("states")) {
    if (!states.count(state.at("name"))) continue;
    for (const auto& hook : state.value("hooks", json::array())) {
      const std::string type = hook.at("type");
      if (type == "GotoNextScene" || (type == "GameState" && state.at("name") == "GotoNextLevel")) {
        return true;
      }
    }
  }
  return false;
}

TEST_P(WayHomeScenes, TheAnimationHoldsTheParametersAndEndsTheSceneFromThem) {
  const SceneCase& c = GetParam();
  const json doc = controllerOf(c.scene);
  std::set<std::string> bools;
  for (const auto& p : doc.value("parameters", json::array())) {
    if (p.at("type") == "bool") bools.insert(p.at("name").get<std::string>());
  }
  for (const auto& name : c.parameters) {
    EXPECT_TRUE(bools.count(name)) << c.scene << " has no bool parameter " << name;
  }
  if (c.playsByItself) {
    EXPECT_TRUE(endsTheScene(doc, reachable(doc, {}))) << c.scene << " never ends";
  } else if (!c.endsFrom.empty()) {
    EXPECT_TRUE(endsTheScene(doc, reachable(doc, c.endsFrom))) << c.scene;
    EXPECT_FALSE(endsTheScene(doc, reachable(doc, {}))) << c.scene << " ends by itself";
  } else {
    EXPECT_FALSE(endsTheScene(doc, reachable(doc, {}))) << c.scene << ": its code ends it";
  }
  for (const auto& name : c.hookedStates) {
    bool hooked = false;
    for (const auto& state : doc.at("states")) {
      if (state.at("name") != name) continue;
      for (const auto& hook : state.value("hooks", json::array())) {
        hooked = hooked || hook.at("type") == "DefaultState";
      }
    }
    EXPECT_TRUE(hooked) << c.scene << ": the state " << name << " carries no DefaultState";
  }
}

INSTANTIATE_TEST_SUITE_P(WayHome, WayHomeScenes, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.scene; });

}  // namespace
}  // namespace tess
