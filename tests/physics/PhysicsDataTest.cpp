// Colliders and bodies written in scene data load with their fields, and a copy of such an object
// takes part in the queries and the physics step like the original.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody.h"

namespace tess {
namespace {

TEST(PhysicsDataTest, CollidersAndBodiesLoadFromDataAndCopiesTakePart) {
  Engine engine;
  const auto doc = nlohmann::json::parse(R"({"prefab": {
    "name": "Kettle", "position": [2, 0, 0],
    "components": [
      {"type": "PolygonCollider2D", "enabled": false, "offset": [0, 1],
       "points": [[-1, -1], [1, -1], [0, 1]]},
      {"type": "CircleCollider2D", "radius": 0.25},
      {"type": "BoxCollider", "center": [0, 0, 1], "size": [2, 2, 2], "isTrigger": true},
      {"type": "SphereCollider", "radius": 3},
      {"type": "Rigidbody", "velocity": [60, 0, 0], "mass": 2, "drag": 0.5,
       "useGravity": false, "isKinematic": false}
    ],
    "children": [{"name": "Lid", "components": [{"type": "BoxCollider2D", "size": [4, 0.5]}]}]
  }})");
  const auto prefab = SceneLoader::buildPrefab(doc, "kettle.prefab.json");
  // The template itself never takes part.
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);

  GameObject* kettle = Instantiate(*prefab).get();
  auto* polygon = kettle->GetComponent<PolygonCollider2D>();
  ASSERT_NE(polygon, nullptr);
  EXPECT_FALSE(polygon->enabled());
  EXPECT_EQ(polygon->offset, glm::vec2(0, 1));
  EXPECT_EQ(polygon->points.size(), 3u);
  EXPECT_EQ(kettle->GetComponent<CircleCollider2D>()->radius, 0.25f);
  auto* box = kettle->GetComponent<BoxCollider>();
  EXPECT_EQ(box->center, glm::vec3(0, 0, 1));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(kettle->GetComponent<SphereCollider>()->radius, 3.0f);
  auto* body = kettle->GetComponent<Rigidbody>();
  EXPECT_EQ(body->mass, 2.0f);
  EXPECT_EQ(body->drag, 0.5f);
  EXPECT_FALSE(body->useGravity);

  // The lid's box spans x 0..4 at y 0; the disabled polygon does not count.
  EXPECT_EQ(&Physics2D::OverlapPoint({3.5f, 0})->gameObject(), kettle->Find("Lid"));
  EXPECT_EQ(Physics2D::OverlapPointAll({2, 0.1f}).size(), 2u);
  polygon->setEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPointAll({2, 0.1f}).size(), 3u);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray{{2, 0, -10}, {0, 0, 1}}, hit));

  engine.step();
  EXPECT_NEAR(kettle->transform().position().x, 2 + 1 / (1 + 0.5f / 60), 1e-4f);
}

}  // namespace
}  // namespace tess
