// Shared pieces of the front-end screen tests: the game core's fresh world (data folder, store,
// recording host, English system language, a scenes folder of the test's own) plus the screen
// fixtures of tests/screens/data/scenes installed under the game's scene names, animator
// controllers with the screens' parameters given to every Animator of a loaded scene, and a few
// helpers to step game seconds and to find objects by path.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "core/CoreTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tess::test {

class FrontTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    controller_ = AnimatorController::parse(
        nlohmann::json::parse(R"({"parameters": [{"name": "GameOverId", "type": "int"},
          {"name": "Share", "type": "bool"}, {"name": "GoHome", "type": "bool"},
          {"name": "Think", "type": "bool"}], "states": [{"name": "Idle"}]})"),
        "screens.controller");
    // The screens set their parameters in their first Start, right after the load.
    loaded_ = SceneManager::addLoadedListener([this](Scene& scene) {
      for (const auto& root : scene.roots())
        for (Animator* a : root->GetComponentsInChildren<Animator>(true))
          if (!a->controller) a->controller = controller_;
    });
  }

  void TearDown() override {
    SceneManager::removeLoadedListener(loaded_);
    CoreTest::TearDown();
  }

  // Installs a fixture of tests/screens/data/scenes as the scene of that name.
  void installFixture(const std::string& sceneName, const std::string& fixture) {
    std::ifstream in(std::string(TESS_TEST_DATA_DIR) + "/scenes/" + fixture + ".scene.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty()) << fixture;
    addScene(sceneName, text.str());
  }

  // Steps frames for these seconds of the fixed 1/60 s step.
  void seconds(float s) { engine().runFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Steps frames until the scene is active and has had its first frame (its Start run); the
  // seconds it took, or -1 after the limit.
  float untilScene(const std::string& name, float limit = 20.0f) {
    for (int frame = 1; frame <= static_cast<int>(limit * 60.0f); ++frame) {
      engine().step();
      if (SceneManager::activeSceneName() == name && !SceneManager::isLoading())
        return static_cast<float>(frame) / 60.0f;
    }
    return -1.0f;
  }

  // An object of the world scenes by path ("Screen/Canvas/Continue").
  static GameObject* object(const std::string& path) {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (Scene* scene : Engine::current().worldScenes())
      for (const auto& root : scene->roots())
        if (root->name() == rootName)
          if (GameObject* found =
                  slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1)))
            return found;
    return nullptr;
  }
  static bool shown(const std::string& path) {
    GameObject* o = object(path);
    return o != nullptr && o->activeInHierarchy();
  }
  static std::string label(const std::string& path) {
    GameObject* o = object(path);
    Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
    return t != nullptr ? t->text : "<no text at " + path + ">";
  }
  // Presses a button as the player does: inside a frame (at its input step), so what the press
  // loads or destroys takes effect where the frame says; the frame is stepped.
  void click(const std::string& path) {
    GameObject* o = object(path);
    ASSERT_NE(o, nullptr) << path;
    Button* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    Handle<Button> button = b->handle<Button>();
    const int hook = engine().addHook(FramePhase::Input, [button] {
      if (Button* pressed = button.get()) pressed->onClick.Invoke();
    });
    engine().step();
    engine().removeHook(hook);
  }
  static Animator* animator(const std::string& path) {
    GameObject* o = object(path);
    return o != nullptr ? o->GetComponent<Animator>() : nullptr;
  }

  // The calls made to a host method.
  std::size_t callCount(const std::string& method) { return host().callsTo(method).size(); }

  std::shared_ptr<AnimatorController> controller_;

 private:
  int loaded_ = 0;
};

}  // namespace tess::test
