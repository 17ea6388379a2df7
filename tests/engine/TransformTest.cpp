// World poses through the parent chain, re-parenting with and without keeping the world pose,
// and Euler angles.
#include <glm/gtc/epsilon.hpp>

#include "EngineTestSupport.h"
#include "support/ExpectNear.h"

namespace tess::test {
namespace {

// Each test builds a small object tree and compares local values with world values, which are
// derived through the parents. Setting a world value works the other way and changes the local
// one. The later tests use the same kind of tree for lookups by path and for component searches,
// where the order of children and the active state decide the result.
class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPositionFollowsTheParentsTranslationRotationAndScale) {
  loadEmpty();
  GameObject* parent = GameObject::Create("p").get();
  GameObject* child = GameObject::Create("c", parent).get();
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalEulerAngles({0, 0, 90});
  parent->transform().setLocalScale({2, 2, 2});
  child->transform().setLocalPosition({1, 0, 0});
  // The local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then moved
  // by 10 along x.
  expectNear(child->transform().position(), {10, 2, 0});
  child->transform().setPosition({10, 4, 0});
  // The same steps undone in reverse: (10, 4, 0) less the parent's position is (0, 4, 0), turned
  // back (4, 0, 0), halved (2, 0, 0).
  expectNear(child->transform().localPosition(), {2, 0, 0});
  expectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsOrReplacesTheWorldPose) {
  loadEmpty();
  GameObject* a = GameObject::Create("a").get();
  GameObject* b = GameObject::Create("b").get();
  a->transform().setLocalPosition({5, 5, 0});
  b->transform().setLocalPosition({1, 2, 0});
  // With true the world position stays, so the local one becomes (1, 2, 0) - (5, 5, 0) = (-4, -3,
  // 0).
  b->SetParent(a, true);
  expectNear(b->transform().position(), {1, 2, 0});
  expectNear(b->transform().localPosition(), {-4, -3, 0});
  GameObject* c = GameObject::Create("c").get();
  c->transform().setLocalPosition({1, 2, 0});
  // With false the local position stays, so the object moves in the world to (5, 5, 0) + (1, 2, 0)
  // = (6, 7, 0).
  c->SetParent(a, false);
  expectNear(c->transform().position(), {6, 7, 0});
  EXPECT_EQ(a->childCount(), 2u);
  // A null parent makes the object a root of the scene again, where it can be found by its bare
  // name.
  c->SetParent(nullptr, true);
  expectNear(c->transform().position(), {6, 7, 0});
  EXPECT_EQ(SceneManager::GetActiveScene()->Find("c"), c);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  // The 270 must come back as 270 and not as the equal angle -90.
  for (const glm::vec3 angles : {glm::vec3(0, 0, 45), glm::vec3(30, 0, 0), glm::vec3(0, 60, 0),
                                 glm::vec3(10, 20, 30), glm::vec3(0, 0, 270)}) {
    expectNear(Transform::eulerFromQuat(Transform::quatFromEuler(angles)), angles);
  }
  // z is applied first, then x, then y.
  const glm::quat q = Transform::quatFromEuler({90, 90, 0});
  // Turning about x takes (0, 0, 1) to (0, -1, 0), which the turn about y leaves alone. The other
  // order would give (1, 0, 0).
  expectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(TransformTest, FindAndPathWalkChildNames) {
  loadEmpty();
  GameObject* root = GameObject::Create("Canvas").get();
  GameObject* panel = GameObject::Create("Panel", root).get();
  GameObject* button = GameObject::Create("Button", panel).get();
  // A search from an object starts below it and leaves out its own name, while a scene search
  // starts with the root's name, as path() does.
  EXPECT_EQ(root->Find("Panel/Button"), button);
  EXPECT_EQ(root->Find("Panel/Nothing"), nullptr);
  EXPECT_EQ(button->path(), "Canvas/Panel/Button");
  EXPECT_EQ(SceneManager::GetActiveScene()->Find("Canvas/Panel/Button"), button);
}

TEST_F(TransformTest, ComponentSearchOverChildrenDepthFirstWithAndWithoutInactive) {
  loadEmpty();
  GameObject* root = GameObject::Create("root").get();
  GameObject* a = GameObject::Create("a", root).get();
  GameObject* a1 = GameObject::Create("a1", a).get();
  GameObject* b = GameObject::Create("b", root).get();
  for (GameObject* o : {root, a, a1, b}) o->AddComponent<Recorder>()->label = o->name();
  // This also hides a1, which is active itself but has an inactive parent.
  a->SetActive(false);
  auto labels = [](const std::vector<Recorder*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->label);
    return out;
  };
  EXPECT_THAT(labels(root->GetComponentsInChildren<Recorder>(false)),
              ::testing::ElementsAre("root", "b"));
  EXPECT_THAT(labels(root->GetComponentsInChildren<Recorder>(true)),
              ::testing::ElementsAre("root", "a", "a1", "b"));
  // Neither the root itself nor the grandchild a1 is included.
  EXPECT_THAT(labels(root->GetComponentsInDirectChildren<Recorder>(true)),
              ::testing::ElementsAre("a", "b"));
  // The search upwards begins with the object itself, so a1 finds its own component before its
  // parent's.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>()->label, "a1");
}

}  // namespace
}  // namespace tess::test
