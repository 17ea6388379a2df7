// The scene data of the flight and picture levels holds what their code expects of it: every
// reference of their controllers set, the difficulty keyed by the scene's name beside a fader,
// the bird's animation with the parameter and the hooked states the flight drives, the sun and
// the sky's edges, and four papers carrying the four pictures by their names.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/SceneFadeInOut.h"
#include "levels/Flight.h"
#include "levels/Picture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Difficulty.h"
#include "support/ReferenceCheck.h"

namespace tess {
namespace {

class FlightPictureAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::setAssetsDir(TESS_ASSETS_DIR);
    Resources::clearCache();
  }

  void load(const std::string& scene) {
    const std::string file =
        (std::filesystem::path(TESS_ASSETS_DIR) / "scenes" / (scene + ".scene.json")).string();
    roots_ = SceneLoader::buildScene(SceneLoader::readJson(file), file);
  }

  GameObject* find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
      if (root->name() != rootName) continue;
      return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
    return nullptr;
  }

  // The reference fields of a component that point at nothing, read through the registry.
  static std::vector<std::string> missingReferences(const Component& c) {
    std::vector<std::string> missing;
    const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(c)));
    if (info == nullptr) return {"<unregistered type>"};
    info->forEachField([&](const FieldInfo& f) {
      const nlohmann::json value = f.write(c);
      if (test::referenceLeftEmpty(value, false)) missing.push_back(f.name);
    });
    return missing;
  }

  // The shape every level root has: its difficulty keyed by the scene and a fader.
  void expectLevelRoot(const std::string& scene) {
    GameObject* root = find(scene);
    ASSERT_NE(root, nullptr) << scene;
    auto* difficulty = root->GetComponent<Difficulty>();
    ASSERT_NE(difficulty, nullptr) << scene;
    EXPECT_EQ(difficulty->key, scene);
    EXPECT_NE(root->GetComponent<SceneFadeInOut>(), nullptr) << scene;
    GameObject* camera = find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag(), "MainCamera");
  }

  Engine engine_;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

TEST_F(FlightPictureAssetTest, TheFlightSceneGivesTheBirdItsSkySunAndStates) {
  load("SceneFly");
  expectLevelRoot("SceneFly");
  auto* fly = find("SceneFly")->GetComponent<Fly>();
  ASSERT_NE(fly, nullptr);
  EXPECT_TRUE(missingReferences(*fly).empty());
  auto* guide = find("SceneFly")->GetComponent<FlyGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(missingReferences(*guide).empty());

  GameObject* bird = fly->_bird.get();
  ASSERT_NE(bird, nullptr);
  EXPECT_NE(bird->GetComponent<Collider2D>(), nullptr) << "the bird is hit in 2D";
  auto* animator = bird->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->controller);
  const AnimatorController& c = *animator->controller;
  const int flyParameter = c.findParameter("Fly");
  ASSERT_GE(flyParameter, 0);
  EXPECT_EQ(c.parameters[static_cast<size_t>(flyParameter)].type, AnimatorParameterType::Bool);
  for (const char* state : {"animBirdFly", "animBirdSlide"}) {
    const int s = c.findState(state);
    ASSERT_GE(s, 0) << state;
    std::set<std::string> hooks;
    for (const auto& hook : c.states[static_cast<size_t>(s)].hooks) hooks.insert(hook.type->name);
    EXPECT_EQ(hooks.count("FlyState"), 1u) << state;
  }

  // The sun's half-width sets how close the bird must come; the sky is wide enough to circle in.
  ASSERT_TRUE(fly->_sun);
  auto* sun = fly->_sun.get()->GetComponent<SpriteRenderer>();
  ASSERT_NE(sun, nullptr);
  ASSERT_TRUE(sun->sprite);
  EXPECT_GT(sun->bounds().extents.x, 1.0f);
  ASSERT_TRUE(fly->_spriteBorder);
  const Bounds sky = fly->_spriteBorder.get()->bounds();
  EXPECT_GT(sky.extents.x, 2 * Fly::START_RADIUS);
  EXPECT_GT(sky.extents.y, 2 * Fly::START_RADIUS);
  EXPECT_FALSE(find("SceneFly/Clouds")->children().empty());
}

TEST_F(FlightPictureAssetTest, ThePictureSceneLaysFourNamedPicturesOnFourPapers) {
  load("Picture");
  expectLevelRoot("Picture");
  auto* picture = find("Picture")->GetComponent<Picture>();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(missingReferences(*picture).empty());
  auto* guide = find("Picture")->GetComponent<PictureGuide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(missingReferences(*guide).empty());

  ASSERT_EQ(picture->_paperList.size(), 4u);
  ASSERT_EQ(picture->_picList.size(), 4u);
  std::set<std::string> pictures;
  for (int i = 0; i < 4; ++i) {
    GameObject* paper = picture->_paperList[static_cast<size_t>(i)].get();
    ASSERT_NE(paper, nullptr);
    EXPECT_NE(paper->GetComponent<BoxCollider>(), nullptr) << "papers are hit in 3D";
    EXPECT_NE(paper->GetComponent<SpriteRenderer>(), nullptr);
    // The picture on a paper is its first child, so a paper carries nothing else.
    EXPECT_LE(paper->childCount(), 1u);
    GameObject* pic = picture->_picList[static_cast<size_t>(i)].get();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->name(), "imgPic_" + std::to_string(i));
    EXPECT_EQ(pic->GetComponent<Collider>(), nullptr)
        << "a picture must not hide its paper's collider";
    auto* sprite = pic->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->sprite);
    EXPECT_EQ(sprite->sprite->resourcePath, "sprites/picture_piece_" + std::to_string(i));
    pictures.insert(sprite->sprite->resourcePath);
  }
  EXPECT_EQ(pictures.size(), 4u);
}

}  // namespace
}  // namespace tess
