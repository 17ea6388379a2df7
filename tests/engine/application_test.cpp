// The application around the game: which links are opened, screen captures into the data
// folder, quitting, and the focus, pause and quit messages every active object hears.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/TypeRegistry.h"
#include "support/TempFolder.h"

namespace tess {
namespace {

// Writes down the application messages its object hears.
class AppListener : public Behaviour {
 public:
  // The flag goes into the text, so a wrong value and a wrong order both show when the whole list
  // is compared.
  void OnApplicationFocus(bool focus) { heard.push_back(focus ? "focus on" : "focus off"); }
  void OnApplicationPause(bool paused) { heard.push_back(paused ? "pause on" : "pause off"); }
  void OnApplicationQuit() { heard.push_back("quit"); }
  std::vector<std::string> heard;
};

// Collects the log lines and points the data folder at a scratch folder for the length of one
// test. The log listener, the two handlers and the data folder are set through static calls and
// outlive the fixture, so TearDown has to undo each of them.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::once_flag once;
    // SetUp runs before each test while the global registry lasts for the whole process, so the
    // type is added a single time.
    std::call_once(once, [] {
      TypeRegistry::global()
          .add<AppListener>("AppListener")
          .method("OnApplicationFocus", &AppListener::OnApplicationFocus)
          .method("OnApplicationPause", &AppListener::OnApplicationPause)
          .method("OnApplicationQuit", &AppListener::OnApplicationQuit);
    });
    // The lambda holds this fixture's pointer. TearDown must remove it, or a later log line would
    // write into a destroyed object.
    listener_ = Log::addListener([this](std::string_view line) { lines.emplace_back(line); });
    // Read before the folder is replaced, so that TearDown can put the old one back.
    previousDataDir_ = Paths::persistentDataDir();
    dataDir_ = scratch_.path();
    Paths::setPersistentDataDir(dataDir_);
  }
  void TearDown() override {
    Log::removeListener(listener_);
    // The handlers set by the tests capture locals by reference, and those are gone once the test
    // body returns. The tests that run without a handler also rely on this reset.
    Application::setUrlHandler(nullptr);
    Application::setScreenshotHandler(nullptr);
    Paths::setPersistentDataDir(previousDataDir_);
  }

  test::TempFolder scratch_{"app"};
  std::vector<std::string> lines;
  std::filesystem::path dataDir_;
  Engine engine;

 private:
  int listener_ = 0;
  std::filesystem::path previousDataDir_;
};

// A link and its expected fate; the one flag gives both the return value and the number of handler
// calls.
struct UrlCase {
  std::string url;
  bool opened;
};

TEST_F(ApplicationTest, OnlyHttpAndHttpsLinksAreOpened) {
  std::vector<std::string> opened;
  Application::setUrlHandler([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The scheme is matched without regard to case and %20 passes, while a raw space or newline, a
  // missing host, a missing scheme or any other scheme is refused.
  const UrlCase cases[] = {
      {"http://example.com/game", true},
      {"https://example.com/store?id=1&x=%20", true},
      {"HTTPS://Example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"", false},
      {"http://", false},
      {"httpx://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"example.com", false},
      {"market://details?id=x", false},
  };
  for (const auto& c : cases) {
    // Cleared for each link, so the counts below belong to that link alone.
    lines.clear();
    opened.clear();
    EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
    if (!c.opened) {
      // An assertion that ends the test, because lines[0] is read next.
      ASSERT_EQ(lines.size(), 1u) << c.url;
      EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
      // Matters for the link with a newline in it: the refusal must not carry that newline into
      // the log.
      EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "one line for " << c.url;
    }
  }
}

// No handler is set here. An allowed link still counts as opened and is logged whole, while a
// refused one returns false and is named in a single line.
TEST_F(ApplicationTest, WithoutAWindowALinkIsLogged) {
  EXPECT_TRUE(Application::OpenURL("https://example.com/more"));
  EXPECT_EQ(lines, std::vector<std::string>{"Open URL: https://example.com/more"});
  lines.clear();
  EXPECT_FALSE(Application::OpenURL("file:///tmp/x"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("file:///tmp/x"), std::string::npos);
}

TEST_F(ApplicationTest, ScreenshotGoesIntoTheDataFolderUnderAPlainName) {
  std::vector<std::filesystem::path> captured;
  // Writes a real file, so that fileExists can be checked against the disk as well as the path
  // handed over.
  Application::setScreenshotHandler([&captured](const std::filesystem::path& file) {
    captured.push_back(file);
    std::ofstream(file) << "png";
    return true;
  });
  EXPECT_TRUE(Application::CaptureScreenshot("statistic.png"));
  ASSERT_EQ(captured.size(), 1u);
  EXPECT_EQ(captured[0], dataDir_ / "statistic.png");
  EXPECT_TRUE(Application::fileExists(Application::persistentDataPath() + "/statistic.png"));
  EXPECT_FALSE(Application::fileExists(Application::persistentDataPath() + "/other.png"));
  EXPECT_FALSE(Application::fileExists(Application::persistentDataPath()));  // a folder

  // Refused are steps to a parent, subfolders with either slash, an absolute path and an empty
  // name; "x..png" shows that two dots in a row are enough.
  for (const std::string bad :
       {"../statistic.png", "a/b.png", "/tmp/x.png", "..", "", "a\\b.png", "x..png"}) {
    lines.clear();
    EXPECT_FALSE(Application::CaptureScreenshot(bad)) << bad;
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  }
  // Still the one capture from above, so no refused name reached the handler.
  EXPECT_EQ(captured.size(), 1u);
}

// With no handler the call returns false, names the file in one log line and leaves nothing on
// disk.
TEST_F(ApplicationTest, ScreenshotWithoutACaptureIsRefused) {
  EXPECT_FALSE(Application::CaptureScreenshot("statistic.png"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("statistic.png"), std::string::npos);
  EXPECT_FALSE(Application::fileExists((dataDir_ / "statistic.png").string()));
}

TEST_F(ApplicationTest, QuitAsksTheEngineToStop) {
  EXPECT_FALSE(engine.quitRequested());
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ApplicationTest, FocusPauseAndQuitReachEveryActiveObject) {
  GameObject* root = GameObject::Create("Root").get();
  auto* a = root->AddComponent<AppListener>();
  GameObject* child = GameObject::Create("Child", root).get();
  auto* b = child->AddComponent<AppListener>();
  auto* off = GameObject::Create("Off").get()->AddComponent<AppListener>();
  // Switched off before the first message, so its list must stay empty to the end.
  off->gameObject().SetActive(false);

  Application::notifyFocus(false);
  Application::notifyPause(true);
  Application::notifyPause(false);
  Application::notifyFocus(true);
  Application::notifyQuit();
  const std::vector<std::string> expected = {"focus off", "pause on", "pause off", "focus on",
                                             "quit"};
  EXPECT_EQ(a->heard, expected);
  EXPECT_EQ(b->heard, expected);
  EXPECT_TRUE(off->heard.empty());
}

}  // namespace
}  // namespace tess
