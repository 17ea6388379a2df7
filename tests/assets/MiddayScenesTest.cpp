// The scenes of the keepsake, calendar, crane and evening levels and the two hint screens as they
// ship: each builds from its file with its controller's references all set, the animation
// controllers hold every parameter the code sets (with its type), and a level that ends through
// its animation reaches a state whose hook ends the scene from the parameter its code sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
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

// A parameter the code sets: on the controller of the level root ("") or of every object that
// names that controller.
struct Parameter {
  std::string controller;  // "anim/<name>"
  std::string name;
  std::string type;  // "bool" or "int"
};

struct SceneCase {
  std::string scene;
  std::string controller;          // the controller component on the root
  std::vector<std::string> unset;  // reference fields the scene may leave empty
  std::vector<Parameter> parameters;
  std::string endsFrom;  // the parameter that leads to the scene's end through a hook; "" none
};

void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.scene;
}

// Fields the controllers fill themselves when the level starts.
const std::set<std::string> FILLED_AT_START = {"_dayInUseList", "_rankCraneList", "_rankLetterList",
                                               "_cloneRankLetterList"};

std::vector<SceneCase> cases() {
  return {
      {"Balloon", "Balloon", {}, {{"anim/BalloonSway", "Stay", "bool"}}, ""},
      {"Rose", "FlowerScene", {}, {{"anim/RoseBloom", "Bloom", "bool"}}, ""},
      {"Milk", "MilkScene", {}, {}, ""},
      {"Letter", "LetterScene", {"_map"}, {}, ""},
      {"Callendar", "Callendar", {}, {{"anim/Callendar", "End", "bool"}}, "End"},
      {"Crane", "CraneScene", {}, {}, ""},
      {"Window", "SceneWindow", {}, {}, ""},
      {"PhoneCall",
       "ScenePhoneCall",
       {},
       {{"anim/PhoneCall", "Type", "int"}, {"anim/PhoneCall", "GotoCall", "bool"}},
       "GotoCall"},
      {"SceneSpin", "SceneSpin", {}, {}, ""},
      {"Sleep", "SceneSleep", {}, {{"anim/Sleep", "GotoNextLevel", "bool"}}, "GotoNextLevel"},
      {"Run", "Run", {}, {}, ""},
      {"HintCallendar", "HintCallendar", {}, {}, ""},
      {"HintCrane", "HintCrane", {}, {}, ""},
  };
}

json readJson(const fs::path& file) {
  return SceneLoader::readJson(file.string());
}

fs::path controllerFile(const std::string& path) {
  return fs::path(Paths::assetsDir()) / "resources" / (path + ".controller.json");
}

class MiddayScenes : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    Paths::setAssetsDir(TESS_ASSETS_DIR);
    Resources::clearCache();
  }
  std::vector<std::shared_ptr<GameObject>> build(const std::string& scene) {
    const fs::path file = fs::path(Paths::assetsDir()) / "scenes" / (scene + ".scene.json");
    return SceneLoader::buildScene(readJson(file), file.string());
  }
  Engine engine_;
};

// Every component of the tree whose registered type has this name.
std::vector<Component*> componentsNamed(const std::vector<std::shared_ptr<GameObject>>& roots,
                                        const std::string& type) {
  std::vector<Component*> found;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    for (const auto& c : o.components()) {
      const Component& component = *c;  // typeid of a plain reference: clang sees no side effect
      const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(component)));
      if (info != nullptr && info->name == type) found.push_back(c.get());
    }
    for (const auto& child : o.children()) walk(*child);
  };
  for (const auto& root : roots) walk(*root);
  return found;
}

TEST_P(MiddayScenes, TheControllerFindsEveryReference) {
  const SceneCase& c = GetParam();
  const auto roots = build(c.scene);
  const auto found = componentsNamed(roots, c.controller);
  ASSERT_EQ(found.size(), 1u) << c.scene << " should carry one " << c.controller;
  const Component& controller = *found[0];
  const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(controller)));
  std::vector<std::string> missing;
  info->forEachField([&](const FieldInfo& f) {
    if (FILLED_AT_START.count(f.name) || std::count(c.unset.begin(), c.unset.end(), f.name)) return;
    // A reference reads null when it points at nothing; a list of them must hold some.
    const json value = f.write(*found[0]);
    if (test::referenceLeftEmpty(value, true)) missing.push_back(f.name);
  });
  EXPECT_TRUE(missing.empty()) << c.scene << ": " << c.controller << " misses "
                               << json(missing).dump();
}

TEST_P(MiddayScenes, TheAnimationsHoldTheParametersTheCodeSets) {
  const SceneCase& c = GetParam();
  for (const Parameter& p : c.parameters) {
    const json doc = readJson(controllerFile(p.controller));
    bool found = false;
    for (const auto& param : doc.value("parameters", json::array())) {
      if (param.at("name") == p.name) {
        found = true;
        EXPECT_EQ(param.at("type"), p.type) << p.controller << " " << p.name;
      }
    }
    EXPECT_TRUE(found) << p.controller << " has no parameter " << p.name;
  }
  // Each controller the scene names exists.
  std::function<void(const json&)> walk = [&](const json& o) {
    for (const auto& comp : o.value("components", json::array())) {
      if (comp.value("type", "") == "Animator") {
        const std::string path = comp.at("controller");
        EXPECT_TRUE(fs::exists(controllerFile(path))) << c.scene << " names " << path;
      }
    }
    for (const auto& child : o.value("children", json::array())) walk(child);
  };
  const json scene = readJson(fs::path(Paths::assetsDir()) / "scenes" / (c.scene + ".scene.json"));
  for (const auto& o : scene.at("objects")) walk(o);
}

// The states reachable from the default state, taking transitions whose conditions hold once
// `raised` is set (any other condition counts as not holding, exit times always hold).
std::set<std::string> reachable(const json& doc, const std::string& raised) {
  const std::string first = doc.at("states")[0].at("name");
  std::set<std::string> seen = {doc.value("defaultState", first)};
  bool grew = true;
  while (grew) {
    grew = false;
    for (const auto& t : doc.value("transitions", json::array())) {
      const std::string from = t.at("from");
      if (from != "*" && !seen.count(from)) continue;
      bool holds = true;
      for (const auto& cond : t.value("conditions", json::array())) {
        if (cond.at("parameter") != raised || cond.value("op", "") == "false") holds = false;
      }
      if (holds && seen.insert(t.at("to").get<std::string>()).second) grew = true;
    }
  }
  return seen;
}

TEST_P(MiddayScenes, AnEndingThroughTheAnimationReachesAStateThatEndsTheScene) {
  const SceneCase& c = GetParam();
  if (c.endsFrom.empty()) GTEST_SKIP() << c.scene << " ends its scene from the code";
  const json doc = readJson(controllerFile("anim/" + c.scene));
  const auto states = reachable(doc, c.endsFrom);
  bool ends = false;
  for (const auto& state : doc.at("states")) {
    if (!states.count(state.at("name"))) continue;
    for (const auto& hook : state.value("hooks", json::array())) {
      const std::string type = hook.at("type");
      if (type == "GotoNextScene" || (type == "GameState" && state.at("name") == "GotoNextLevel"))
        ends = true;
    }
  }
  EXPECT_TRUE(ends) << c.scene << ": no state reached from \"" << c.endsFrom << "\" ends the scene";
  // Without the parameter the level never leaves.
  const auto idle = reachable(doc, "");
  EXPECT_EQ(idle.count("GotoNextLevel"), 0u) << c.scene;
}

INSTANTIATE_TEST_SUITE_P(Midday, MiddayScenes, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.scene; });

}  // namespace
}  // namespace tess
