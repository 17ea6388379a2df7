// The picture swap for Simplified Chinese: only a device in Simplified Chinese raises the first
// event, which the scene binds to the sprite swap.
#include "CoreTestSupport.h"
#include "core/LocalizeController.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace tess::test {
namespace {

constexpr const char* LOGO_SCENE = R"({"objects": [{
  "name": "Logo",
  "components": [
    {"type": "SpriteRenderer"},
    {"type": "LocalizeController", "localizeList": [[
      {"target": "Logo", "component": "LocalizeController", "method": "LocalizeSprite",
       "arg": "shapes/circle"}]]}
  ]}]})";

class LocalizePicture : public CoreTest {
 protected:
  // The sprite the logo shows after its scene loaded on a device in this language.
  std::shared_ptr<Sprite> logoSpriteIn(SystemLanguage language) {
    relaunch();
    setSystemLanguageOverride(language);
    game();
    SceneManager::LoadScene("Logo");
    GameObject* logo = SceneManager::GetActiveScene()->Find("Logo");
    return logo != nullptr ? logo->GetComponent<SpriteRenderer>()->sprite : nullptr;
  }
};

TEST_F(LocalizePicture, OnlySimplifiedChineseSwapsThePicture) {
  addScene("Logo", LOGO_SCENE);
  const auto circle = Resources::Load<Sprite>("shapes/circle");
  ASSERT_TRUE(circle);
  EXPECT_EQ(logoSpriteIn(SystemLanguage::ChineseSimplified), circle);
  EXPECT_EQ(logoSpriteIn(SystemLanguage::Chinese), nullptr);
  EXPECT_EQ(logoSpriteIn(SystemLanguage::ChineseTraditional), nullptr);
  EXPECT_EQ(logoSpriteIn(SystemLanguage::English), nullptr);
}

TEST_F(LocalizePicture, AMissingPictureOrRendererIsLoggedAndChangesNothing) {
  Handle<GameObject> bare = GameObject::Create("Bare");
  bare->AddComponent<LocalizeController>()->LocalizeSprite("shapes/circle");
  EXPECT_EQ(linesWith("\"Bare\": no SpriteRenderer").size(), 1u);

  Handle<GameObject> logo = GameObject::Create("Logo");
  auto* renderer = logo->AddComponent<SpriteRenderer>();
  logo->AddComponent<LocalizeController>()->LocalizeSprite("NoSuchPicture");
  EXPECT_EQ(renderer->sprite, nullptr);
  EXPECT_EQ(linesWith("no sprite \"NoSuchPicture\"").size(), 1u);
}

}  // namespace
}  // namespace tess::test
