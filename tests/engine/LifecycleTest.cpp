// The order in which the engine calls components: loading, the first frame, objects made,
// activated and destroyed during a frame, and behaviours switched off.
#include "EngineTestSupport.h"

namespace tess::test {
namespace {

using ::testing::ElementsAre;

// Makes a child recorder during its first Update.
class Maker : public Behaviour {
 public:
  bool made = false;
  void Update() override {
    journal().push_back("maker:Update");
    if (made) return;
    made = true;
    GameObject* o = GameObject::Create("late").get();
    o->AddComponent<Recorder>()->label = "late";
  }
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, LoadingAwakensEveryActiveObjectAndStartsBeforeTheFirstUpdate) {
  SceneManager::LoadScene("Wired");
  // Awake and OnEnable at load; the disabled behaviour is awake but not enabled; the inactive
  // object is not awake at all.
  EXPECT_THAT(journal(), ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "child:Awake",
                                     "child:OnEnable", "thing:Awake", "thing:OnEnable",
                                     "overridden:Awake", "overridden:OnEnable"));
  journal().clear();
  engine().step();
  EXPECT_THAT(journalWith(":Start"),
              ElementsAre("a:Start", "child:Start", "thing:Start", "overridden:Start"));
  // Updates in hierarchy order: roots in file order, a parent before its children.
  EXPECT_THAT(journalWith(":Update"),
              ElementsAre("a:Update", "child:Update", "thing:Update", "overridden:Update"));
  const auto& j = journal();
  auto firstStart = std::find(j.begin(), j.end(), "overridden:Start");
  auto firstUpdate = std::find(j.begin(), j.end(), "a:Update");
  EXPECT_LT(firstStart - j.begin(), firstUpdate - j.begin());
  journal().clear();
  engine().step();
  EXPECT_TRUE(journalWith(":Start").empty());
  EXPECT_EQ(journalWith(":Update").size(), 4u);
  EXPECT_EQ(journalWith(":LateUpdate").size(), 4u);
}

TEST_F(LifecycleTest, AnObjectMadeDuringUpdateStartsInTheNextFrame) {
  loadEmpty();
  GameObject::Create("maker")->AddComponent<Maker>();
  engine().step();
  // Made and awake at once (the label is set after AddComponent returns).
  EXPECT_THAT(journal(), ElementsAre("maker:Update", "?:Awake", "?:OnEnable"));
  journal().clear();
  engine().step();
  EXPECT_THAT(journal(),
              ElementsAre("late:Start", "maker:Update", "late:Update", "late:LateUpdate"));
}

TEST_F(LifecycleTest, AnInactiveObjectAwakensWhenActivatedAndStartsNextFrame) {
  SceneManager::LoadScene("Wired");
  engine().step();
  journal().clear();
  GameObject* hidden = SceneManager::GetActiveScene()->Find("A/Hidden");
  ASSERT_NE(hidden, nullptr);
  hidden->SetActive(true);
  EXPECT_THAT(journal(), ElementsAre("hidden:Awake", "hidden:OnEnable"));
  journal().clear();
  engine().step();
  EXPECT_EQ(journalWith("hidden:").front(), "hidden:Start");
  // Deactivating the parent disables the subtree; reactivating enables it without a new Awake.
  journal().clear();
  SceneManager::GetActiveScene()->Find("A")->SetActive(false);
  EXPECT_THAT(journal(), ElementsAre("a:OnDisable", "hidden:OnDisable"));
  journal().clear();
  SceneManager::GetActiveScene()->Find("A")->SetActive(true);
  EXPECT_THAT(journal(), ElementsAre("a:OnEnable", "hidden:OnEnable"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  loadEmpty();
  Recorder* victim = makeRecorder("victim");
  Recorder* killer = makeRecorder("killer");
  Handle<GameObject> handle = victim->gameObject().handle();
  engine().step();
  journal().clear();

  struct Killer : Behaviour {
    Handle<GameObject> target;
    bool sawTargetAfterDestroy = false;
    void Update() override {
      Destroy(target.get());
      sawTargetAfterDestroy = static_cast<bool>(target);
    }
  };
  auto* k = killer->gameObject().AddComponent<Killer>();
  k->target = handle;
  engine().step();  // the killer starts and destroys the victim in its first Update
  EXPECT_TRUE(k->sawTargetAfterDestroy);
  EXPECT_FALSE(handle);
  auto victimMoments = journalWith("victim:");
  EXPECT_EQ(victimMoments[victimMoments.size() - 2], "victim:OnDisable");
  EXPECT_EQ(victimMoments.back(), "victim:OnDestroy");
  EXPECT_EQ(SceneManager::GetActiveScene()->Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndComponentsCanGoAlone) {
  loadEmpty();
  Recorder* parent = makeRecorder("parent");
  Recorder* child = makeRecorder("child", &parent->gameObject());
  Handle<Recorder> childComponent = child->handle<Recorder>();
  Handle<GameObject> childObject = child->gameObject().handle();
  Destroy(&parent->gameObject());
  engine().step();
  EXPECT_FALSE(childComponent);
  EXPECT_FALSE(childObject);
  EXPECT_EQ(journalWith(":OnDestroy").size(), 2u);

  Recorder* alone = makeRecorder("alone");
  Handle<Recorder> component = alone->handle<Recorder>();
  Handle<GameObject> object = alone->gameObject().handle();
  Destroy(alone);
  engine().step();
  EXPECT_FALSE(component);
  EXPECT_TRUE(object);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ADisabledBehaviourGetsNoFrameCallsAndIsEnabledAgainWithOnEnable) {
  loadEmpty();
  Recorder* r = makeRecorder("r");
  engine().step();
  journal().clear();
  r->setEnabled(false);
  engine().step();
  EXPECT_THAT(journal(), ElementsAre("r:OnDisable"));
  journal().clear();
  r->setEnabled(true);
  engine().step();
  EXPECT_THAT(journal(), ElementsAre("r:OnEnable", "r:Update", "r:LateUpdate"));
}

TEST_F(LifecycleTest, ABehaviourDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  loadEmpty();
  Recorder* r = makeRecorder("r");
  r->setEnabled(false);
  engine().step();
  EXPECT_TRUE(journalWith("r:Start").empty());
  r->setEnabled(true);
  engine().step();
  EXPECT_EQ(journalWith("r:Start").size(), 1u);
}

TEST_F(LifecycleTest, ClosingTheEngineDestroysEverything) {
  SceneManager::LoadScene("Wired");
  engine().step();
  journal().clear();
  TearDown();
  // Every awake recorder, the disabled "b" included; the never-active "hidden" was never awake.
  EXPECT_EQ(journalWith(":OnDestroy").size(), 5u);
  EXPECT_TRUE(journalWith("hidden:").empty());
  SetUp();
}

}  // namespace
}  // namespace tess::test
