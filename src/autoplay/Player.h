// The player built into the executable (--autoplay): it plays a whole run from the first launch
// through the automation interface only, as a person would. At the end of every frame it looks at
// the active scene; when a new one has come it drops what it was doing and starts that scene's
// plan from the strategy table (Strategies.h). Plans tap what the player can see, found by object
// path or "@Type.field" exactly as a script's taps find them, and with the script's own tap (the
// press in one frame, the release in the next). What the run showed and a person would remember
// (the drawings, the picture pieces in their slots) is kept in the player's Memory, and read only
// from what was on the screen.
//
// Trace events (with --trace): "autoplay_scene" (`scene`: a plan starts), "autoplay_tap"
// (`scene`, `target`, `x`, `y`), "autoplay_spot" (`kind`, `id`: a collectible seen and tapped),
// "autoplay_memory" (`what`, `slot`, `sprite`), "autoplay_failed" (`scene`, `reason`) and
// "autoplay_summary" (`scene`, `score`, `stars`, `seconds`, `is_end`).
#pragma once

#include <coroutine>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "autoplay/Plan.h"
#include "platform/engine/Engine.h"

namespace tess {
class GameObject;
class Scene;
}  // namespace tess

namespace tess::autoplay {

// What the player remembers of the run, as it saw it.
struct Memory {
  std::map<int, std::string> drawings;  // drawing slot -> the picture the drawing level showed
  std::map<int, std::string> pieces;    // picture slot -> the piece the slot showed
};

struct PlayerOptions {
  // When set, a picture of every scene once it has faded in, and of the ending, is written here.
  std::filesystem::path screenshotDir;
};

class Player : public EngineService {
 public:
  static constexpr int failureExitStatus = 3;
  // How long any one wait of a plan may take before the player gives up.
  static constexpr double defaultTimeout = 30.0;

  explicit Player(Engine& engine);
  ~Player() override;

  void start(PlayerOptions options = {});
  bool running() const { return running_; }
  // The run is over: summed up, or the player gave up.
  bool finished() const { return finished_ || failed_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  int exitStatus() const { return failed_ ? failureExitStatus : 0; }
  bool summarised() const { return summarised_; }

  // ---- What plans use.

  // A wait of the plan, over at the end of a frame where it holds.
  class Wait {
   public:
    Wait(Player& player, std::function<bool()> ready, double timeout, std::string what,
         bool checkAtOnce)
        : player_(player),
          ready_(std::move(ready)),
          timeout_(timeout),
          what_(std::move(what)),
          checkAtOnce_(checkAtOnce) {}
    bool await_ready() { return checkAtOnce_ && ready_(); }
    void await_suspend(std::coroutine_handle<> h) {
      player_.park(h, std::move(ready_), timeout_, std::move(what_));
    }
    void await_resume() const noexcept {}

   private:
    Player& player_;
    std::function<bool()> ready_;
    double timeout_;
    std::string what_;
    bool checkAtOnce_;
  };

  Wait frames(long n);
  // Seconds of the run's own clock (real time; frames x 1/60 s headless).
  Wait seconds(double s);
  // Until the condition holds; past the timeout the player gives up, naming `what`.
  Wait until(std::function<bool()> ready, std::string what, double timeout = defaultTimeout);

  // A tap on what the player sees there: the object's screen point as a script tap finds it.
  Plan tap(GameObject& target, std::string name = "");
  Plan tapAt(glm::vec2 point, std::string name);
  // Waits until the target can be seen, then taps it.
  Plan tapWhenSeen(std::string target, double timeout = defaultTimeout);

  // The object a target names ("Canvas/Pause", "@Type", "@Type.field", "@Type.field[i]") in the
  // active scenes, or nullptr.
  static GameObject* find(const std::string& target);
  // The target when the player can see it (for a list without an index, the newest entry that
  // can be seen), or nullptr.
  static GameObject* seenTarget(const std::string& target);
  // Active, its picture shown and not faded out, its point on the screen.
  static bool seen(GameObject& object);

  Memory& memory() { return memory_; }
  const std::string& scene() const { return scene_; }
  // The scene played before this one.
  const std::string& previousScene() const { return previousScene_; }

  // Gives up: one log line naming the scene and the reason, exit status 3.
  void fail(const std::string& why);
  // Writes the summary line and the trace event from what the tally showed.
  void summarise(int score, int stars, bool isEnd);
  // Ends the run once the plan has nothing more to do.
  void quit();
  void note(const std::string& event, nlohmann::json fields);
  // A picture of the next drawn frame, "<nn>-<name>.png" in the screenshot folder.
  void screenshot(const std::string& name);

 private:
  struct Parked {
    std::coroutine_handle<> handle;
    std::function<bool()> ready;
    double deadline = 0.0;
    std::string what;
  };

  void onFrameEnd();
  void beginScene(const std::string& name);
  void dropPlan();
  void park(std::coroutine_handle<> h, std::function<bool()> ready, double timeout,
            std::string what);

  Engine& engine_;
  int hook_ = 0;
  int loadListener_ = 0;
  PlayerOptions options_;
  bool running_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool summarised_ = false;
  std::string failure_;
  Scene* loaded_ = nullptr;  // the last scene loaded as the only one, until its plan starts
  std::string scene_;
  std::string previousScene_;
  double sceneStart_ = 0.0;
  bool sceneShot_ = false;
  int shots_ = 0;
  Plan plan_;
  Parked parked_;
  bool pressing_ = false;
  glm::vec2 pressedAt_{0.0f};
  Memory memory_;
};

}  // namespace tess::autoplay
