// The tap dispatch to collectible spots: the spots of one kind on the target and below it are
// asked depth-first, starting with the target, passing over inactive objects, until one takes the
// touch.
#include "CoreTestSupport.h"
#include "core/TouchTaker.h"

namespace tess::test {
namespace {

// A spot that notes in a shared list that it was asked, and takes the touch if told to.
class TestSpot : public Behaviour, public TouchTaker {
 public:
  TouchTakerKind kind = TouchTakerKind::Monolog;
  bool takes = false;
  std::vector<std::string>* asked = nullptr;
  glm::vec3 lastTouch{0.0f};

  TouchTakerKind touchKind() const override { return kind; }
  bool takeTouch(const glm::vec3& touchPos) override {
    lastTouch = touchPos;
    if (asked != nullptr) asked->push_back(gameObject().name());
    return takes;
  }
};

class TouchDispatch : public CoreTest {
 protected:
  TestSpot* spot(GameObject* object, TouchTakerKind kind, bool takes) {
    auto* s = object->AddComponent<TestSpot>();
    s->kind = kind;
    s->takes = takes;
    s->asked = &asked_;
    return s;
  }
  GameObject* make(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent).get();
  }

  std::vector<std::string> asked_;
};

TEST_F(TouchDispatch, OnlyTheFirstSpotInDepthFirstOrderTakesTheTouch) {
  GameObject* root = make("Root");
  GameObject* a = make("A", root);
  GameObject* a1 = make("A1", a);
  GameObject* b = make("B", root);
  spot(root, TouchTakerKind::HPBonus, false);
  spot(a1, TouchTakerKind::HPBonus, true);
  spot(b, TouchTakerKind::HPBonus, true);
  const glm::vec3 touch(120.0f, 640.0f, 0.0f);
  EXPECT_TRUE(game().HandleHPBonusClick(root, touch));
  EXPECT_EQ(asked_, (std::vector<std::string>{"Root", "A1"}));
  EXPECT_EQ(a1->GetComponent<TestSpot>()->lastTouch, touch);
}

TEST_F(TouchDispatch, EachOperationAsksOnlyItsOwnKind) {
  GameObject* root = make("Root");
  spot(make("Monolog", root), TouchTakerKind::Monolog, true);
  spot(make("Heart", root), TouchTakerKind::HPBonus, true);
  spot(make("Secret", root), TouchTakerKind::SecretItem, true);
  const glm::vec3 touch(0.0f);

  EXPECT_TRUE(game().HandleSecretItemClick(root, touch));
  EXPECT_EQ(asked_, (std::vector<std::string>{"Secret"}));
  asked_.clear();
  EXPECT_TRUE(game().HandleMonologClick(root, touch));
  EXPECT_EQ(asked_, (std::vector<std::string>{"Monolog"}));
  asked_.clear();
  EXPECT_TRUE(game().HandleHPBonusClick(root, touch));
  EXPECT_EQ(asked_, (std::vector<std::string>{"Heart"}));
}

TEST_F(TouchDispatch, InactiveObjectsArePassedOverAndNoTakerMeansFalse) {
  GameObject* root = make("Root");
  GameObject* hidden = make("Hidden", root);
  spot(make("Inside", hidden), TouchTakerKind::Monolog, true);
  spot(hidden, TouchTakerKind::Monolog, true);
  hidden->SetActive(false);
  spot(make("Declines", root), TouchTakerKind::Monolog, false);
  EXPECT_FALSE(game().HandleMonologClick(root, glm::vec3(0.0f)));
  EXPECT_EQ(asked_, (std::vector<std::string>{"Declines"}));

  // A disabled spot on an active object is still asked: only the object's activity counts.
  asked_.clear();
  GameObject* second = make("Second");
  spot(second, TouchTakerKind::Monolog, true)->setEnabled(false);
  EXPECT_TRUE(game().HandleMonologClick(second, glm::vec3(0.0f)));
}

TEST_F(TouchDispatch, AMissingTargetTakesNothing) {
  EXPECT_FALSE(game().HandleMonologClick(nullptr, glm::vec3(0.0f)));
  EXPECT_FALSE(game().HandleHPBonusClick(nullptr, glm::vec3(0.0f)));
  EXPECT_FALSE(game().HandleSecretItemClick(nullptr, glm::vec3(0.0f)));
}

}  // namespace
}  // namespace tess::test
