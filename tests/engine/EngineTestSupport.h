// Shared pieces of the engine tests: a component that records the moments it is called in, and
// a fixture that points the assets at tests/engine/data and gives each test a fresh engine.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"

namespace tess::test {

// Every moment a Recorder sees, as "name:Moment".
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Behaviour {
 public:
  std::string label = "?";
  Handle<GameObject> other;
  std::vector<Handle<GameObject>> others;
  Handle<Recorder> peer;
  int count = 0;
  float speed = 0.0f;
  std::string lastMessage;

  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }

  void Ping() {
    lastMessage = "Ping";
    ++count;
  }
  void Add(int n) {
    count += n;
    lastMessage = "Add";
  }
  void Say(const std::string& s) { lastMessage = s; }
  void Scale(float f) { speed = f; }

  void note(const std::string& moment) const { journal().push_back(label + ":" + moment); }
};

// A second type that answers the same message.
class Listener : public Component {
 public:
  int pings = 0;
  void Ping() { ++pings; }
};

// A component that raises an event bound in data.
class EventHolder : public Component {
 public:
  Event onFire;
};

inline void registerTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::global()
      .add<Recorder>("Recorder")
      .field("label", &Recorder::label)
      .field("other", &Recorder::other)
      .field("others", &Recorder::others)
      .field("peer", &Recorder::peer)
      .field("count", &Recorder::count)
      .field("speed", &Recorder::speed)
      .method("Ping", &Recorder::Ping)
      .method("Add", &Recorder::Add)
      .method("Say", &Recorder::Say)
      .method("Scale", &Recorder::Scale);
  TypeRegistry::global().add<Listener>("Listener").method("Ping", &Listener::Ping);
  TypeRegistry::global().add<EventHolder>("EventHolder").field("onFire", &EventHolder::onFire);
}

// Keeps only the entries of the journal that contain `part`.
inline std::vector<std::string> journalWith(const std::string& part) {
  std::vector<std::string> out;
  for (auto& e : journal()) {
    if (e.find(part) != std::string::npos) out.push_back(e);
  }
  return out;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestTypes();
    savedAssets_ = Paths::assetsDir();
    Paths::setAssetsDir(TESS_TEST_DATA_DIR);
    Resources::clearCache();
    SceneManager::reloadBuildList();
    journal().clear();
    engine_ = std::make_unique<Engine>();
  }
  void TearDown() override {
    engine_.reset();
    Paths::setAssetsDir(savedAssets_);
    Resources::clearCache();
    SceneManager::reloadBuildList();
  }

  Engine& engine() { return *engine_; }
  // A fresh empty scene to put objects in.
  void loadEmpty() { SceneManager::LoadScene("Empty"); }
  Recorder* makeRecorder(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent).get();
    auto* r = o->AddComponent<Recorder>();
    r->label = name;
    return r;
  }

 private:
  std::filesystem::path savedAssets_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tess::test
