// Messages by name reach every component of an object that registered the method; events bound
// in data call their targets with their own or the raised argument.
#include "EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"

namespace tess::test {
namespace {

// Tests build small objects from the shared Recorder and Listener components, send a method name
// or raise an event, then read back counters and fields. SendMessage goes straight from an object
// to its components, while an event goes through a list of listeners that name a target, a
// component type and a method. The last test registers a component type of its own so that a
// listener can unload the scene that is raising the event.
class MessageTest : public EngineTest {};

TEST_F(MessageTest, AMessageReachesEveryComponentThatRegisteredTheMethod) {
  loadEmpty();
  GameObject* o = GameObject::Create("o").get();
  auto* r1 = o->AddComponent<Recorder>();
  auto* r2 = o->AddComponent<Recorder>();
  auto* l = o->AddComponent<Listener>();
  o->SendMessage("Ping");
  EXPECT_EQ(r1->count, 1);
  EXPECT_EQ(r2->count, 1);
  EXPECT_EQ(l->pings, 1);
  o->SendMessage("Unknown");  // nobody has it: ignored
  EXPECT_EQ(r1->count, 1);
}

TEST_F(MessageTest, TheArgumentIsConvertedToTheMethodsParameter) {
  loadEmpty();
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  r->gameObject().SendMessage("Add", 4);
  // The float is truncated, not rounded: 4 + 2 = 6, where rounding would give 7.
  r->gameObject().SendMessage("Add", 2.9f);  // to int: 2
  EXPECT_EQ(r->count, 6);
  r->gameObject().SendMessage("Say", std::string("placement;yes"));
  EXPECT_EQ(r->lastMessage, "placement;yes");
  r->gameObject().SendMessage("Scale", 3);
  EXPECT_FLOAT_EQ(r->speed, 3.0f);
  std::vector<std::string> lines;
  int id = Log::addListener([&lines](std::string_view s) { lines.emplace_back(s); });
  // A missing argument is reported as one log line and the method isn't called, so the count stays
  // at 6.
  r->gameObject().SendMessage("Add");  // needs an argument
  // The listener writes to a local vector by reference, so it has to go before the test returns.
  Log::removeListener(id);
  EXPECT_EQ(r->count, 6);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "The method Recorder.Add needs an argument and got none");
}

TEST_F(MessageTest, MessagesDoNotReachChildren) {
  loadEmpty();
  auto* parent = GameObject::Create("p")->AddComponent<Recorder>();
  auto* child = GameObject::Create("c", &parent->gameObject())->AddComponent<Recorder>();
  parent->gameObject().SendMessage("Ping");
  EXPECT_EQ(parent->count, 1);
  EXPECT_EQ(child->count, 0);
}

TEST_F(MessageTest, EventsCallDataBoundTargetsAndCodeListeners) {
  loadEmpty();
  const auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "Button", "components": [{"type": "EventHolder", "onFire": [
          {"target": "Target", "component": "Recorder", "method": "Add", "arg": 5},
          {"target": "Target", "component": "Recorder", "method": "Scale"}]}]},
      {"name": "Target", "components": [{"type": "Recorder"}]}]})");
  // Button names Target before Target appears in the list, so targets can't be resolved until the
  // objects exist. The returned roots follow the order of the "objects" list.
  auto roots = SceneLoader::buildScene(doc, "event.scene.json");
  auto* holder = roots[0]->GetComponent<EventHolder>();
  auto* target = roots[1]->GetComponent<Recorder>();
  float seen = 0.0f;
  holder->onFire.AddListener([&seen](const Value& v) { seen = valueAsFloat(v); });
  holder->onFire.Invoke(0.75f);
  EXPECT_EQ(target->count, 5);            // its own argument wins
  EXPECT_FLOAT_EQ(target->speed, 0.75f);  // no argument of its own: the raised one
  EXPECT_FLOAT_EQ(seen, 0.75f);
}

}  // namespace
}  // namespace tess::test

namespace tess::test {
namespace {

// Loads another scene at once when told to: between frames that unloads the caller's scene.
class SceneSwitcher : public Component {
 public:
  void Switch(const std::string& scene) { SceneManager::LoadScene(scene); }
};

TEST_F(MessageTest, AnEventWhoseListenerUnloadsItsOwnSceneFinishesItsOtherListeners) {
  // The type registry is global, so the flag keeps a repeated run in the same process from
  // registering the type twice.
  static bool registered = false;
  if (!registered) {
    registered = true;
    TypeRegistry::global()
        .add<SceneSwitcher>("TestSceneSwitcher")
        .method("Switch", &SceneSwitcher::Switch);
  }
  loadEmpty();
  GameObject* button = GameObject::Create("Button").get();
  button->AddComponent<SceneSwitcher>();
  auto* holder = button->AddComponent<EventHolder>();
  // The type is given by its registered name, not its C++ name. The listener brings "Other" as its
  // own argument because Invoke() below raises none.
  holder->onFire.listeners.push_back(
      {button->handle(), "TestSceneSwitcher", "Switch", std::string("Other")});
  int after = 0;
  holder->onFire.AddListener([&after](const Value&) { ++after; });
  // Taken before the event because the button and its holder go away with the scene. After Invoke
  // the checks use this handle and a local counter, not the old pointers.
  Handle<GameObject> handle = button->handle();
  holder->onFire.Invoke();
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
}

}  // namespace
}  // namespace tess::test
