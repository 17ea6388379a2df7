// The row before the ending: the music fades out over two seconds and stops, then a complete
// story goes on to the ending and an incomplete one to the result panel.
#include "FrontTestSupport.h"
#include "framework/SceneFadeInOut.h"
#include "screens/BeforeEnd.h"

namespace tess::test {
namespace {

class FrontBeforeEnd : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    installFixture("GameOver", "FrontGameOver");
    addEmptyScenes({"BeforeEnd", "GameOverEnd"});
  }

  // The row's scene, built as its file would hold it.
  void openBeforeEnd() {
    GlobalObject& g = game();
    g.setCurrentLevelID(g.levelIndexOf("BeforeEnd"));
    SceneManager::LoadScene("BeforeEnd");
    engine().step();
    GameObject* root = GameObject::Create("Level").get();
    fade = root->AddComponent<SceneFadeInOut>();
    root->AddComponent<BeforeEnd>();
    g.PlayBGM("background", 0.0f, true);
  }

  SceneFadeInOut* fade = nullptr;
};

TEST_F(FrontBeforeEnd, AnIncompleteStoryOpensTheResultPanelAfterTheMusicFades) {
  openBeforeEnd();
  seconds(1.9f);
  EXPECT_EQ(SceneManager::activeSceneName(), "BeforeEnd");
  EXPECT_GE(untilScene("GameOver", 0.5f), 0.0f);
  EXPECT_EQ(game().gameOverType, 1);
  EXPECT_FALSE(game().isTheEnd);
  EXPECT_EQ(events("music").back()["op"], "stop");
}

TEST_F(FrontBeforeEnd, ACompleteStoryGoesOnToTheEnding) {
  GlobalObject& g = game();
  g.levelCompletion.assign(g.levels.size(), true);
  openBeforeEnd();
  seconds(2.1f);
  EXPECT_TRUE(g.isTheEnd);
  EXPECT_TRUE(fade->sceneEnding || fade->_hasEnded);
  EXPECT_TRUE(events("game_over").empty());
}

}  // namespace
}  // namespace tess::test
