// Loading scenes by name and by build index, replacing or additively, at once or later, and the
// objects kept across loads.
#include "EngineTestSupport.h"

namespace tess::test {
namespace {

// Calls made from the test body, outside a frame, take effect before they return, so most tests
// check the result on the next line. The Loader component makes the same requests from inside
// Update, where the switch has to wait, and its test steps the engine one frame at a time to find
// when it happens.
class SceneManagerTest : public EngineTest {};

TEST_F(SceneManagerTest, LoadingReplacesTheScenesButKeepsObjectsMarkedToStay) {
  SceneManager::LoadScene("Wired");
  GameObject* kept = GameObject::Create("Kept").get();
  // Moves the object into the engine's persistent scene, which a replacing load leaves alone.
  SceneManager::DontDestroyOnLoad(kept);
  // Kept as a handle because the load destroys A; the handle then tests false, where a pointer
  // would dangle.
  Handle<GameObject> a = SceneManager::GetActiveScene()->Find("A")->handle();
  SceneManager::LoadScene("Other");
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
  EXPECT_FALSE(a);
  EXPECT_TRUE(kept->inWorld());
  EXPECT_EQ(engine().persistentScene().Find("Kept"), kept);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
  SceneManager::LoadScene("Wired");
  SceneManager::LoadScene("Other", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::activeSceneName(), "Wired");
  ASSERT_NE(SceneManager::GetSceneByName("Other"), nullptr);
  SceneManager::UnloadScene("Other");
  EXPECT_EQ(SceneManager::GetSceneByName("Other"), nullptr);
}

TEST_F(SceneManagerTest, LoadByBuildIndexAndOutOfRange) {
  SceneManager::LoadScene(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
  EXPECT_EQ(SceneManager::buildIndexOf("Wired"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
  // An index outside the build list changes nothing.
  SceneManager::LoadScene(9);
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
}

// Asks for a load from inside a frame.
class Loader : public Behaviour {
 public:
  std::string scene;
  bool async = false;
  void Update() override {
    if (scene.empty()) return;
    if (async) {
      SceneManager::LoadSceneAsync(scene);
    } else {
      SceneManager::LoadScene(scene);
    }
    // Cleared so that one request is made once. The object outlives the load and would otherwise
    // ask again in each frame.
    scene.clear();
  }
};

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameCompletesAtTheStartOfALaterFrame) {
  SceneManager::LoadScene("Empty");
  GameObject* o = GameObject::Create("loader").get();
  // Without this the first load would destroy the loader before it could make the second request.
  SceneManager::DontDestroyOnLoad(o);
  auto* loader = o->AddComponent<Loader>();
  loader->scene = "Other";
  engine().step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Empty");  // not under the frame's feet
  engine().step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");

  loader->scene = "Wired";
  loader->async = true;
  engine().step();
  EXPECT_TRUE(SceneManager::isLoading());
  // The asynchronous load takes one frame more than the plain one: asked for in the first step,
  // still pending after the second, done after the third.
  engine().step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
  engine().step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Wired");
  EXPECT_FALSE(SceneManager::isLoading());
}

TEST_F(SceneManagerTest, ANameThatIsNotAFileInTheScenesFolderIsRefused) {
  SceneManager::LoadScene("Other");
  for (const char* name : {"../scenes/Other", "", "/etc/passwd", "sub/Other"}) {
    SceneManager::LoadScene(name);
    EXPECT_EQ(SceneManager::activeSceneName(), "Other") << name;
  }
}

}  // namespace
}  // namespace tess::test
