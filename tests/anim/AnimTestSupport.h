// Shared pieces of the animation tests: an engine per test with the log lines it wrote, small
// test-only components for field tracks, events and state hooks, and controllers written as
// JSON text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"

namespace tess::testing {

// A component with one field of each kind a track can drive.
struct Glow : Component {
  float alpha = 0.0f;
  Color color = Color::white();
  bool lit = false;
  int frame = 0;
  glm::vec2 offset{0.0f};
  std::string label;
};

// A switchable component, for the enabled flag.
struct Lamp : Behaviour {};

// Records the messages animation events send.
struct Catcher : Component {
  std::vector<std::string> calls;
  void OnPing() { calls.push_back("OnPing"); }
  void OnCount(int n) { calls.push_back("OnCount " + std::to_string(n)); }
  void OnName(const std::string& s) { calls.push_back("OnName " + s); }
};

// A state hook that writes what it is told into one journal shared by the test.
struct JournalHook : StateMachineBehaviour {
  std::string label = "hook";
  int updates = 0;
  static std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
  }
  void OnStateEnter(Animator& a, const std::string& state) override {
    journal().push_back(label + " enter " + state);
  }
  void OnStateUpdate(Animator& a, const std::string& state) override {
    ++updates;
    journal().push_back(label + " update " + state);
  }
  void OnStateExit(Animator& a, const std::string& state) override {
    journal().push_back(label + " exit " + state);
  }
};

// A state hook that moves its animator's object along z every step of its state.
struct RiseHook : StateMachineBehaviour {
  float step = 0.0f;
  void OnStateUpdate(Animator& a, const std::string&) override {
    a.gameObject().transform().Translate({0, 0, step});
  }
};

void registerAnimTestTypes();

class AnimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerAnimTestTypes(); }
  void SetUp() override;
  void TearDown() override;

  // A controller from JSON text; the test fails on a load error.
  std::shared_ptr<AnimatorController> controller(const std::string& json);
  // The LoadError line of a controller that must not load ("" when it loaded).
  std::string loadError(const std::string& json);
  // A new object with an Animator playing the controller.
  Animator* animated(const std::string& json, const std::string& name = "Root");
  // Steps frames of the given game seconds each.
  void run(int frames, float seconds = 0.125f);

  size_t linesWith(const std::string& text) const;
  // Resources come from tests/anim/data/resources for the rest of the test.
  void useTestResources();

  Engine engine;
  std::vector<std::string> logLines;

 private:
  int listener_ = 0;
  std::filesystem::path previousAssets_;
};

}  // namespace tess::testing
