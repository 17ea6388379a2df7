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

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "autoplay/Plan.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Engine.h"

namespace tess {
class Camera;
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
  // How long one scene may last before the player gives up on it.
  static constexpr double maxSceneSeconds = 180.0;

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

  // A wait of the plan, over at the end of a frame where it holds. It only names the wait the
  // player was just given, so that it is trivially destroyed: GCC 12 destroys some temporaries of
  // a co_await expression twice. For the same reason a plan awaits another plan held in a named
  // variable (`Plan t = p.tap(o); co_await t;`), and a wait's condition captures only references
  // and plain values.
  class Wait {
   public:
    explicit Wait(Player& player) : player_(&player) {}
    bool await_ready() { return player_->pendingReady(); }
    void await_suspend(coro::coroutine_handle<> h) { player_->parkPending(h); }
    void await_resume() const noexcept {}

   private:
    Player* player_;
  };

  Wait frames(long n);
  // Seconds of the run's own clock (real time; frames x 1/60 s headless).
  Wait seconds(double s);
  // Until the condition holds; past the timeout the player gives up, naming `what`.
  template <class Ready>
  Wait until(const Ready& ready, std::string_view what, double timeout = defaultTimeout) {
    return wait(std::function<bool()>(ready), what, timeout, true);
  }

  // A tap on what the player sees there: the object's screen point as a script tap finds it.
  Plan tap(GameObject& target, std::string name = "");
  Plan tapAt(glm::vec2 point, std::string name);
  // Waits until the target can be seen, then taps it.
  Plan tapWhenSeen(std::string target, double timeout = defaultTimeout);
  Plan tapWhenSeen(const char* target, double timeout = defaultTimeout) {
    return tapWhenSeen(std::string(target), timeout);
  }

  // The object a target names ("Canvas/Pause", "@Type", "@Type.field", "@Type.field[i]") in the
  // active scenes, or nullptr.
  static GameObject* find(const std::string& target);
  // The entries of a list of references ("@Type.list"), in order, up to the first empty one.
  static std::vector<GameObject*> findAll(const std::string& list);
  // The target when the player can see it (for a list without an index, the newest entry that
  // can be seen), or nullptr.
  static GameObject* seenTarget(const std::string& target);
  // Whether a script condition ({"value": "@Type.field", "is": 0}) holds now; false when it
  // cannot be read.
  static bool holds(const nlohmann::json& condition);
  // Active, its picture shown and not faded out, its point on the screen.
  static bool seen(GameObject& object);
  // The main camera; in the player's look at the scene, found again only when the loaded scenes
  // change or it is turned off (a plan asks where many objects are, in every frame).
  static Camera* mainCamera();

  // The scene has faded in and its first picture was taken (when pictures are asked for): a
  // plan's first tap may come now without changing that picture.
  bool lookedAtScene() const;
  // The scene's picture waits, after the fade-in, until it shows what it is for (a story text
  // its first line, a drawing its drawing); five seconds at most. Given by the plan at its start.
  void shootWhen(std::function<bool()> shows) { shotShows_ = std::move(shows); }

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
    coro::coroutine_handle<> handle;
    std::function<bool()> ready;
    double deadline = 0.0;
    std::string what;
  };

  void onFrameEnd();
  void beginScene(const std::string& name);
  void dropPlan();
  Wait wait(std::function<bool()> ready, std::string_view what, double timeout, bool checkAtOnce);
  bool pendingReady();
  void parkPending(coro::coroutine_handle<> h);

  Engine& engine_;
  int hook_ = 0;
  int loadListener_ = 0;
  PlayerOptions options_;
  bool running_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool summarised_ = false;
  std::string failure_;
  bool newScene_ = false;  // a scene was loaded as the only one; its plan starts at the frame end
  std::string scene_;
  std::string previousScene_;
  double sceneStart_ = 0.0;      // real time
  double sceneGameStart_ = 0.0;  // game time
  bool sceneShot_ = false;
  std::function<bool()> shotShows_;  // the scene shows what it is for; empty: once faded in
  long shotFrame_ = 0;
  int shots_ = 0;
  Plan plan_;
  Parked parked_;
  Parked pending_;  // the wait just given, until the plan awaits it
  bool pendingAtOnce_ = false;
  bool pressing_ = false;
  glm::vec2 pressedAt_{0.0f};
  Memory memory_;
};

}  // namespace tess::autoplay
