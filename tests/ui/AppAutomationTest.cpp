// The tessarine executable run headless with a script, a trace, a screen size and a platform:
// exit statuses and the trace it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "support/TempFolder.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// A scratch folder with the script, the trace, the data folder and the captured error output.
class AppRun {
 public:
  AppRun() : dir_(scratch_.path()) {}
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  // Runs the executable on the UiApp scene with the script; returns its exit status.
  int run(const std::string& script, const std::string& extra = "") {
    // The assignment before the command sets TESS_ASSETS for that one process only. Its trailing
    // space separates it from the executable's path.
    return runScene("TESS_ASSETS='" TESS_TEST_DATA_DIR "' ", "UiApp", script, extra);
  }

  // Runs the executable on the game's own scene of that name.
  int runGameScene(const std::string& scene, const std::string& script) {
    return runScene("", scene, script, "");
  }

  // The environment text is put in front of the command and extra goes in unquoted, so the shell
  // splits it into separate arguments. Error output is redirected to a file that errors() reads
  // back.
  int runScene(const std::string& environment, const std::string& scene, const std::string& script,
               const std::string& extra) {
    std::ofstream(dir_ / "script.jsonl") << script;
    const std::string command =
        environment + "'" TESS_BINARY_DIR "/app/tessarine' --headless --scene " + scene +
        " --data-dir '" + (dir_ / "data").string() + "' --script '" +
        (dir_ / "script.jsonl").string() + "' --trace '" + (dir_ / "trace.jsonl").string() + "' " +
        extra + " 2>'" + (dir_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: an exit with 3 arrives as 768 and is
    // unpacked to 3. A command that did not exit normally gives -1, which matches no expected
    // status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs the executable with these arguments only: on the UiApp scene, or with the game's own
  // scenes from its first one.
  int runArgs(const std::string& args, bool game = false) {
    const std::string command = std::string(game ? "" : "TESS_ASSETS='" TESS_TEST_DATA_DIR "' ") +
                                "'" TESS_BINARY_DIR "/app/tessarine' --headless " +
                                (game ? "" : "--scene UiApp ") + args + " 2>'" +
                                (dir_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Expects one JSON object per line and throws on a line that does not parse. If no trace was
  // written the result is empty, which is why callers assert the size before indexing.
  std::vector<nlohmann::json> trace(const std::string& event) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "trace.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      auto j = nlohmann::json::parse(line);
      if (j["event"] == event) lines.push_back(j);
    }
    return lines;
  }

  fs::path file(const std::string& name) const { return dir_ / name; }

  std::string errors() const {
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  test::TempFolder scratch_{"ui-app"};
  fs::path dir_;
};

TEST(AppAutomation, AScriptOfTapsRunsToItsEndAndTracesEachTouch) {
  AppRun app;
  ASSERT_EQ(app.run("{\"tap\": \"Canvas/Play\"}\n{\"tap\": \"Lamp\"}\n{\"wait\": 0.5}\n"), 0)
      << app.errors();
  const auto touches = app.trace("touch");
  ASSERT_EQ(touches.size(), 2u) << app.errors();
  EXPECT_EQ(touches[0]["hit"], "Canvas/Play");
  EXPECT_EQ(touches[0]["over_ui"], true);
  EXPECT_NEAR(touches[0]["x"].get<float>(), 540, 1e-2);
  EXPECT_NEAR(touches[0]["y"].get<float>(), 360, 1e-2);
  EXPECT_EQ(touches[1]["hit"], "Lamp");
  EXPECT_EQ(touches[1]["over_ui"], false);
  ASSERT_EQ(app.trace("scene_loaded").size(), 1u);
}

TEST(AppAutomation, TheDemoSceneIsTappedByPointByPathAndByField) {
  AppRun app;
  ASSERT_EQ(app.runGameScene("Demo",
                             "{\"tap\": \"@Blinker.target\"}\n{\"tap\": [540, 1344]}\n"
                             "{\"tap\": \"Canvas/Spawn\"}\n{\"wait\": 0.2}\n"),
            0)
      << app.errors();
  const auto touches = app.trace("touch");
  ASSERT_EQ(touches.size(), 3u) << app.errors();
  EXPECT_EQ(touches[0]["hit"], "Lamp/Light");  // the lamp's light, in front of the lamp
  EXPECT_EQ(touches[1]["hit"], "Spinner");
  EXPECT_EQ(touches[2]["hit"], "Canvas/Spawn");
  EXPECT_EQ(touches[2]["over_ui"], true);
  bool spawnedByButton = false;
  for (const auto& line : app.trace("log")) {
    // The text alone does not tell what spawned the ball. The frame limit ties it to the taps at
    // the start of the script: the same line at frame 9 or later does not count.
    if (line["text"] == "Spawned Ball number 1" && line["frame"].get<int>() <= 8)
      spawnedByButton = true;
  }
  EXPECT_TRUE(spawnedByButton);
}

TEST(AppAutomation, ScreenSizeAndPlatformApply) {
  AppRun app;
  // Half the reference size: the button's centre moves to (270, 180); a phone taps with a finger.
  ASSERT_EQ(app.run("{\"tap\": \"Canvas/Play\"}\n{\"quit\": true}\n",
                    "--screen 540x960 --platform android"),
            0)
      << app.errors();
  const auto touches = app.trace("touch");
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_NEAR(touches[0]["x"].get<float>(), 270, 1e-2);
  EXPECT_NEAR(touches[0]["y"].get<float>(), 180, 1e-2);
  EXPECT_EQ(touches[0]["hit"], "Canvas/Play");
}

// Taps by path land where the picture shows the object on any screen shape: the button anchors to
// the safe area the command line gives, the lamp is where the fitted camera shows it (a 5-unit
// view kept as wide as on the design area's shape: on a 1080x2400 screen 6.25 units high).
TEST(AppAutomation, TapsByPathFollowTheSafeAreaAndTheFittedCamera) {
  struct Case {
    const char* extra;
    const char* target;
    float x, y;
  };
  const Case cases[] = {
      {"--safe-area 100,0,300,0", "Canvas/Play", 540, 300 + 760 - 600},
      {"--screen 1080x2400 --safe-area 130,20,90,40", "Canvas/Play", 40 + 1020 / 2.0f,
       90 + 2180 / 2.0f - 600},
      {"--screen 1080x2400", "Lamp", 540 + 2 / (6.25f * 0.45f) * 540, 1200 + 1 / 6.25f * 1200},
      {"--screen 1536x2048", "Lamp", 768 + 2 / 3.75f * 768, 1024 + 1 / 5.0f * 1024},
  };
  for (const auto& c : cases) {
    AppRun app;
    ASSERT_EQ(app.run(std::string("{\"tap\": \"") + c.target + "\"}\n{\"quit\": true}\n",
                      std::string(c.extra) + " --platform android"),
              0)
        << c.extra << app.errors();
    const auto touches = app.trace("touch");
    ASSERT_EQ(touches.size(), 1u) << c.extra;
    EXPECT_NEAR(touches[0]["x"].get<float>(), c.x, 0.5) << c.extra;
    EXPECT_NEAR(touches[0]["y"].get<float>(), c.y, 0.5) << c.extra;
    EXPECT_EQ(touches[0]["hit"], c.target) << c.extra;
  }
}

TEST(AppAutomation, FailedStepsEndTheRunWithStatusThreeAndOneLine) {
  struct Case {
    const char* script;
    const char* line;  // the line naming the step
  };
  const Case cases[] = {
      {"{\"wait_frames\": 2}\n{\"wait_scene\": \"Nowhere\", \"timeout\": 0.1}\n",
       "Script line 2 {\"wait_scene\": \"Nowhere\", \"timeout\": 0.1}: the scene \"Nowhere\" was "
       "not active after 0.1 s"},
      {"{\"tap\": \"Canvas/Missing\"}\n",
       "Script line 1 {\"tap\": \"Canvas/Missing\"}: no object \"Canvas/Missing\""},
      {"{\"wait\": 1}\n{\"tap\": [1, 2]\n", "Script line 2 {\"tap\": [1, 2]: "},
  };
  for (const auto& c : cases) {
    AppRun app;
    EXPECT_EQ(app.run(c.script), 3) << c.script;
    // Searches the whole error output, so other lines may stand around the expected one.
    EXPECT_NE(app.errors().find(c.line), std::string::npos) << app.errors();
  }
}

// The picture is of the run's last frame: a script that ends (or quits) before --frames runs
// out, or with no --frames at all, still leaves it.
TEST(AppAutomation, AScreenshotIsTakenWhenTheScriptEnds) {
  // Two ways of ending, by running out of steps and by quitting, are each tried with and without a
  // frame limit. The limit of 100000 is far beyond what the scripts need, so it is the script that
  // ends the run.
  const char* extras[] = {"", "--frames 100000"};
  const char* scripts[] = {"{\"tap\": \"Canvas/Play\"}\n{\"wait\": 0.2}\n",
                           "{\"wait_frames\": 3}\n{\"quit\": true}\n"};
  for (const char* extra : extras) {
    for (const char* script : scripts) {
      AppRun app;
      const fs::path picture = app.file("end.png");
      ASSERT_EQ(app.run(script, std::string(extra) + " --screenshot '" + picture.string() + "'"), 0)
          << extra << " " << script << app.errors();
      // file_size throws for a file that does not exist, so a missing picture is counted as 0
      // bytes and fails the check with its message.
      EXPECT_GT(fs::exists(picture) ? fs::file_size(picture) : 0, 0u) << extra << " " << script;
      bool logged = false;
      for (const auto& line : app.trace("log"))
        logged = logged || line["text"] == "Screenshot written to " + picture.string();
      EXPECT_TRUE(logged) << extra << " " << script;
    }
  }
}

// Calls runScene directly because run() would set TESS_ASSETS to the test data. The path lies in
// the freshly emptied folder, so it cannot exist.
TEST(AppAutomation, AMissingAssetsFolderIsNamed) {
  AppRun app;
  const fs::path missing = app.file("no-assets-here");
  EXPECT_EQ(
      app.runScene("TESS_ASSETS='" + missing.string() + "' ", "UiApp", "{\"quit\": true}\n", ""),
      2);
  EXPECT_NE(app.errors().find("No assets folder at " + missing.string()), std::string::npos)
      << app.errors();
}

TEST(AppAutomation, BadScreenOrPlatformIsABadArgument) {
  for (const char* extra :
       {"--screen 0x100", "--screen big", "--platform wii", "--safe-area 10",
        "--safe-area 1,2,3,-4", "--safe-area 1,2,3,4,5", "--safe-area a,b,c,d"}) {
    AppRun app;
    EXPECT_EQ(app.run("{\"quit\": true}\n", extra), 2) << extra;
  }
}

// Bad input on the command line or in the data folder: one line naming it, and a run that ends
// (an empty --data-dir once made a test write into a player's own data).
TEST(AppAutomation, BadInputIsOneClearLine) {
  struct Case {
    const char* name;
    std::function<std::string(AppRun&)> args;  // prepares the folder, gives the arguments
    int status;
    const char* line;
    bool game = false;  // the game's own scenes, which open the store
  };
  const Case cases[] = {
      {"an empty data folder", [](AppRun&) { return std::string("--data-dir '' --frames 2"); }, 2,
       "--data-dir needs a value, got an empty one"},
      {"an empty log file", [](AppRun&) { return std::string("--log '' --frames 2"); }, 2,
       "--log needs a value, got an empty one"},
      {"a folder as the script",
       [](AppRun& app) {
         fs::create_directories(app.file("scripts"));
         return "--data-dir '" + app.file("data").string() + "' --script '" +
                app.file("scripts").string() + "'";
       },
       2, "is a folder, not a file"},
      {"a named pipe as the store",
       [](AppRun& app) {
         fs::create_directories(app.file("data"));
         mkfifo(app.file("data/prefs.sqlite3").c_str(), 0600);
         return "--data-dir '" + app.file("data").string() + "' --frames 3";
       },
       0, "prefs.sqlite3 is a named pipe, not a file", true},
  };
  const char* home = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(home, nullptr) << "the tests' own data folder";
  const fs::path defaultStore = fs::path(home) / "tessarine" / "prefs.sqlite3";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppRun app;
    std::error_code ec;
    fs::remove(defaultStore, ec);
    EXPECT_EQ(app.runArgs(c.args(app), c.game), c.status) << app.errors();
    std::istringstream errors(app.errors());
    int naming = 0;
    for (std::string line; std::getline(errors, line);)
      naming += line.find(c.line) != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1) << app.errors();
    EXPECT_FALSE(fs::exists(defaultStore)) << "the default data folder was used";
  }
}

}  // namespace
}  // namespace tess
