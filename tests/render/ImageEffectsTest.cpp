// Screen effects are found by their type names with the fields scene data sets on them.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/ImageEffects.h"

namespace tess {
namespace {

TEST(ImageEffectsTest, EachEffectIsMadeByNameWithItsSettings) {
  Engine engine;
  GameObject* cam = GameObject::Create("Main Camera").get();
  const std::vector<std::pair<std::string, std::vector<std::string>>> effects = {
      {"Blur", {"blurSize", "iterations"}},
      {"FastBlur", {"blurSize", "iterations", "downsample"}},
      {"Bloom", {"intensity", "threshold"}},
      {"FastBloom", {"intensity", "blurSize", "iterations"}},
      {"LightShafts", {"sunTransform", "sunColor", "intensity"}}};
  for (const auto& [name, fields] : effects) {
    Component* c = cam->AddComponentByName(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_NE(dynamic_cast<ImageEffect*>(c), nullptr) << name;
    for (const auto& field : fields) EXPECT_NE(c->typeInfo()->findField(field), nullptr) << field;
  }
  // The plain and the fast kind are told apart, as the camera set-up needs.
  EXPECT_EQ(cam->GetComponents<Blur>().size(), 1u);
  EXPECT_EQ(cam->GetComponents<FastBlur>().size(), 1u);
  EXPECT_EQ(cam->GetComponents<BlurEffect>().size(), 2u);
}

}  // namespace
}  // namespace tess
