// The drag and touch scenes hold what their controllers rely on: the controller on the level root
// with its Difficulty keyed by the scene name, an animation controller with every parameter and
// state the code sets or reads and a state that ends the scene, the pick candidates showing the
// drawing of their variant in variant order, and the reveal of a wrong pick wired back to the
// level.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "framework/FadeToSprite.h"
#include "levels/DragTouch.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Difficulty.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// One row drives one run of DragTouchSceneTest. The scene name serves three times: as the file
// name, as the name of the level root and as the key of its Difficulty.
struct SceneCase {
  const char* scene;
  const char* controller;           // the level controller's type
  std::vector<const char*> bools;   // parameters the code sets
  std::vector<const char*> states;  // states the code reads
  bool endsThroughItsAnimation;     // a state with a scene-end hook closes the level
};

// GoogleTest finds this overload by the argument's type and prints the scene name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out) {
  *out << c.scene;
}

// The table is a local static, built at the first call, so it is ready whenever the instantiation
// below asks for it.
const std::vector<SceneCase>& sceneCases() {
  static const std::vector<SceneCase> cases = {
      {"SceneDrag0", "Drag0", {"Choose"}, {}, true},
      {"SceneDrag1", "Drag1", {"Drag"}, {}, true},
      {"SceneSnuggle", "Snuggle", {"DragFinish"}, {}, true},
      {"Grasp", "Grasp", {"Grasp"}, {}, true},
      {"Cry", "Cry", {}, {}, false},
      {"Cry2", "Cry2", {"Done"}, {Cry2::SQUEEZE_STATE}, true},
      {"Wash", "Wash", {}, {}, false},
      {"Clothing", "Clothing", {}, {}, false},
      {"SceneHands", "Hands", {"NextLevel"}, {}, true},
  };
  return cases;
}

class DragTouchSceneTest : public test::CoreTest, public ::testing::WithParamInterface<SceneCase> {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so a missing file is reported by
  // its path and no test works on an empty scene.
  void SetUp() override {
    CoreTest::SetUp();
    const fs::path file =
        fs::path(TESS_ASSETS_DIR) / "scenes" / (std::string(GetParam().scene) + ".scene.json");
    ASSERT_TRUE(fs::exists(file)) << file;
    roots_ = SceneLoader::buildScene(SceneLoader::readJson(file.string()), file.string());
  }

  // Looks at top-level objects only. The pointer is borrowed from roots_, and null means that no
  // root has the name.
  GameObject* root(const std::string& name) {
    for (const auto& r : roots_)
      if (r->name() == name) return r.get();
    return nullptr;
  }

  // The controller's type differs from case to case, so it is found by its registered name instead
  // of a template argument. The name must match exactly: a component registered under another name
  // is passed over even if it derives from the wanted type.
  Component* controllerOf(GameObject& levelRoot) {
    for (const auto& c : levelRoot.components())
      if (c->typeInfo() != nullptr && c->typeInfo()->name == GetParam().controller) return c.get();
    return nullptr;
  }

  std::vector<std::shared_ptr<GameObject>> roots_;
};

// ASSERT guards each pointer that later lines follow, while EXPECT is used where the test can go
// on and report more.
TEST_P(DragTouchSceneTest, TheLevelRootCarriesItsControllerDifficultyAnimationAndFader) {
  const SceneCase& c = GetParam();
  GameObject* level = root(c.scene);
  ASSERT_NE(level, nullptr) << "the level root is named after the scene";
  EXPECT_NE(controllerOf(*level), nullptr) << c.controller;
  auto* difficulty = level->GetComponent<Difficulty>();
  ASSERT_NE(difficulty, nullptr);
  EXPECT_EQ(difficulty->key, c.scene);
  auto* anim = level->GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->controller, nullptr);
  const AnimatorController& ac = *anim->controller;
  for (const char* p : c.bools) {
    const int i = ac.findParameter(p);
    // A missing parameter gives a negative index, which the cast below would turn into a huge one,
    // so the test must stop here.
    ASSERT_GE(i, 0) << "no parameter " << p;
    EXPECT_EQ(ac.parameters[static_cast<size_t>(i)].type, AnimatorParameterType::Bool) << p;
  }
  for (const char* s : c.states) EXPECT_GE(ac.findState(s), 0) << "no state " << s;
  bool ends = false;
  // Two hooks count as an ending: GotoNextScene on any state, and GameState only on the state
  // named GotoNextLevel. A GameState hook on a state of another name leaves the flag false.
  for (const AnimatorState& s : ac.states) {
    for (const StateHookSpec& h : s.hooks) {
      ends = ends ||
             (h.type != nullptr && (h.type->name == "GotoNextScene" ||
                                    (h.type->name == "GameState" && s.name == "GotoNextLevel")));
    }
  }
  // The comparison works both ways. Cry, Wash and Clothing are listed with false, so an ending
  // hook added to their animation fails the test just as a lost one does in the other scenes.
  EXPECT_EQ(ends, c.endsThroughItsAnimation);
  EXPECT_NE(root("HUD"), nullptr) << "the in-level display";
}

// The scene name becomes the suffix of the test name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DragTouch, DragTouchSceneTest, ::testing::ValuesIn(sceneCases()),
                         [](const auto& info) { return std::string(info.param.scene); });

// The picks: each candidate shows the drawing of its variant, and a wrong pick's reveal ends in
// the level's OnFadeOutEnd.
struct PickCase {
  const char* scene;
  const char* controller;
  const char* drawing;  // "sprites/drawing_<this>_<v>"
  // The exact number of candidates; variants run from 0 to one less than this.
  int variants;
};

void PrintTo(const PickCase& c, std::ostream* out) {
  *out << c.scene;
}

class PickSceneTest : public test::CoreTest, public ::testing::WithParamInterface<PickCase> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    const fs::path file =
        fs::path(TESS_ASSETS_DIR) / "scenes" / (std::string(GetParam().scene) + ".scene.json");
    roots_ = SceneLoader::buildScene(SceneLoader::readJson(file.string()), file.string());
    for (const auto& r : roots_)
      if (r->name() == GetParam().scene) level_ = r.get();
    // The tests below use level_ without checking it again. It points into roots_, which keeps the
    // tree alive for the whole test.
    ASSERT_NE(level_, nullptr);
  }

  // A null object, a missing renderer and a missing sprite all give an empty string. That never
  // equals a drawing's path, so a broken link shows up as a failed comparison instead of a crash.
  static std::string spriteOf(const Handle<GameObject>& object) {
    const GameObject* o = object.get();
    const auto* renderer = o != nullptr ? o->GetComponent<SpriteRenderer>() : nullptr;
    return renderer != nullptr && renderer->sprite ? renderer->sprite->resourcePath : "";
  }

  // For the Wash case, whose drawing is "wash", variant 1 gives "sprites/drawing_wash_1".
  std::string drawing(int v) const {
    return std::string("sprites/drawing_") + GetParam().drawing + "_" + std::to_string(v);
  }

  std::vector<std::shared_ptr<GameObject>> roots_;
  GameObject* level_ = nullptr;
};

TEST_P(PickSceneTest, EveryCandidateShowsTheDrawingOfItsVariant) {
  const PickCase& c = GetParam();
  std::vector<Handle<GameObject>> candidates;
  // The branch is chosen by the controller found on the root. If none of the four is there, the
  // list stays empty and the size check below fails.
  if (auto* drag = level_->GetComponent<Drag0>()) {
    // The order carries the meaning: the index in this list is the variant, so the girl must show
    // drawing 0 and the boy drawing 1.
    candidates = {drag->_btnGirl, drag->_btnBoy};
  } else if (auto* wash = level_->GetComponent<Wash>()) {
    candidates = wash->_objList;
  } else if (auto* clothing = level_->GetComponent<Clothing>()) {
    candidates = clothing->_objList;
  } else if (auto* hands = level_->GetComponent<Hands>()) {
    candidates = {hands->ftsHands0, hands->ftsHands1};
    EXPECT_EQ(spriteOf(hands->_hands), drawing(0)) << "the hands open on picture 0";
    auto* relay = hands->_hands.get()->GetComponent<HandsCross>();
    ASSERT_NE(relay, nullptr);
    // The relay must point at this very Hands component, not merely at one of the same type.
    EXPECT_EQ(relay->_delegate.get(), hands);
  }
  // The loop indexes the list up to the variant count, so a wrong size has to end the test first.
  ASSERT_EQ(candidates.size(), static_cast<size_t>(c.variants));
  for (int v = 0; v < c.variants; ++v) {
    EXPECT_EQ(spriteOf(candidates[static_cast<size_t>(v)]), drawing(v)) << "candidate " << v;
  }
}

TEST_P(PickSceneTest, AWrongPicksRevealEndsInTheLevelsOnFadeOutEnd) {
  // All four pick scenes are reached through MemoryPick, so the reveal needs no branch for each
  // controller.
  auto* pick = level_->GetComponent<MemoryPick>();
  ASSERT_NE(pick, nullptr);
  GameObject* reveal = pick->fts.get();
  ASSERT_NE(reveal, nullptr) << "fts is wired";
  auto* fade = reveal->GetComponent<FadeToSprite>();
  ASSERT_NE(fade, nullptr);
  // Exactly one listener is wanted: with none the level would not hear of the reveal's end, and a
  // second would add another call. The check also protects the index below.
  ASSERT_EQ(fade->OnFadeOutEnd.listeners.size(), 1u);
  const EventListener& end = fade->OnFadeOutEnd.listeners[0];
  // The listener names its component and method as text in the scene data, so renaming either in
  // the code means changing the scenes too. The target is compared by identity with this level's
  // root.
  EXPECT_EQ(end.target.get(), level_);
  EXPECT_EQ(end.component, GetParam().controller);
  EXPECT_EQ(end.method, "OnFadeOutEnd");
  // The reveal's pictures wait, not drawn, until the reveal fades them in.
  for (auto* sprite : reveal->GetComponentsInChildren<SpriteRenderer>(true))
    EXPECT_FALSE(sprite->enabled()) << sprite->gameObject().path();
}

// Only the scenes with picks are listed. Wash, with 6 variants, expects drawings 0 to 5 in that
// order.
INSTANTIATE_TEST_SUITE_P(DragTouch, PickSceneTest,
                         ::testing::Values(PickCase{"SceneDrag0", "Drag0", "drag", 2},
                                           PickCase{"Wash", "Wash", "wash", 6},
                                           PickCase{"Clothing", "Clothing", "clothing", 4},
                                           PickCase{"SceneHands", "Hands", "hands", 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace tess
