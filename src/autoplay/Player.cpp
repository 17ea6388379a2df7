#include "autoplay/Player.h"

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "autoplay/Strategies.h"
#include "core/GlobalObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Trace.h"
#include "platform/input/AutomationScript.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace tess::autoplay {
namespace {

// A script step naming the target, so that the player finds objects exactly as scripts do.
// Plans look for the same few targets every frame: each is read once (nullptr when it does not
// read as a target).
const ScriptStep* targetStep(const std::string& target) {
  static std::unordered_map<std::string, std::optional<ScriptStep>> read;
  auto it = read.find(target);
  if (it == read.end()) {
    std::string error;
    it = read.emplace(target,
                      AutomationScript::parseLine(nlohmann::json{{"tap", target}}.dump(), 0, error))
             .first;
  }
  return it->second ? &*it->second : nullptr;
}

// The same for conditions, by their text.
const ScriptCondition* conditionOf(const nlohmann::json& condition) {
  static std::unordered_map<std::string, std::optional<ScriptCondition>> read;
  std::string line = nlohmann::json{{"wait_until", condition}}.dump();
  auto it = read.find(line);
  if (it == read.end()) {
    std::string error;
    auto step = AutomationScript::parseLine(line, 0, error);
    it = read.emplace(std::move(line), step ? step->until : std::nullopt).first;
  }
  return it->second ? &*it->second : nullptr;
}

// A scene is looked at once its fade-in (half a second) is over. The fade runs on game time,
// which a long first frame (the scene's pictures drawn for the first time) only advances by the
// frame's cap, so the look waits for game time; a scene that stops game time is taken anyway
// after a while.
constexpr double FADE_IN_SECONDS = 0.6;
constexpr double LONGEST_SHOT_WAIT = 5.0;

}  // namespace

Player::Player(Engine& engine) : engine_(engine) {
  hook_ = engine_.addHook(FramePhase::FrameEnd, [this] { onFrameEnd(); });
  // A scene loaded as the only one becomes the active scene; one loaded on top of another (the
  // result panel's list) changes nothing.
  loadListener_ = SceneManager::addLoadedListener([this](Scene& scene) {
    // The plan is not replaced here, because this may run while a plan is executing; onFrameEnd
    // does it when no plan code is on the stack.
    if (&scene == SceneManager::GetActiveScene()) newScene_ = true;
  });
}

Player::~Player() {
  // The coroutine frames go first, while the members they refer to through the player still exist.
  plan_.reset();
  SceneManager::removeLoadedListener(loadListener_);
  engine_.removeHook(hook_);
}

void Player::start(PlayerOptions options) {
  options_ = std::move(options);
  running_ = true;
  if (!options_.screenshotDir.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(options_.screenshotDir, ignored);
  }
  // The first scene was loaded before the player started.
  if (SceneManager::GetActiveScene() != nullptr) newScene_ = true;
}

Player::Wait Player::wait(std::function<bool()> ready, std::string_view what, double timeout,
                          bool checkAtOnce) {
  // The handle stays empty until the plan suspends. There is one pending slot, so a wait must be
  // awaited before another is asked for.
  pending_ = Parked{{}, std::move(ready), engine_.time().realTime + timeout, std::string(what)};
  pendingAtOnce_ = checkAtOnce;
  return Wait(*this);
}

Player::Wait Player::frames(long n) {
  // Asked at frame count 10, frames(1) holds from count 11. The condition is not checked at once,
  // so even frames(0) gives up control until the next frame end.
  const long until = engine_.frameCount() + n;
  return wait([this, until] { return engine_.frameCount() >= until; }, "", 1e9, false);
}

Player::Wait Player::seconds(double s) {
  // The small tolerance keeps a sum of frame times that lands just under the target from costing
  // one more frame.
  const double until = engine_.time().realTime + s - 1e-6;
  return wait([this, until] { return engine_.time().realTime >= until; }, "", s + 1e9, false);
}

bool Player::pendingReady() {
  // A condition that already holds lets the plan go on without suspending; otherwise the pending
  // wait is left for parkPending to take.
  if (pendingAtOnce_ && pending_.ready && pending_.ready()) {
    pending_ = {};
    return true;
  }
  return false;
}

void Player::parkPending(coro::coroutine_handle<> h) {
  parked_ = std::move(pending_);
  // This is the innermost plan's handle, not necessarily that of plan_; when that plan ends, it
  // hands control back to the plan awaiting it.
  parked_.handle = h;
  pending_ = {};
}

Plan Player::tapAt(glm::vec2 point, std::string name) {
  // A wrong tap's shake takes the taps made while it lasts: she waits until the picture is still.
  const auto still = [] {
    const GlobalObject* g = GlobalObject::existingInstance();
    return g == nullptr || !g->isShaking;
  };
  if (!still()) co_await until(still, "the picture to stop shaking", 2.0);
  note("autoplay_tap", {{"scene", scene_}, {"target", name}, {"x", point.x}, {"y", point.y}});
  AutomationScript::press(engine_, point);
  pressing_ = true;
  pressedAt_ = point;
  co_await frames(1);
  AutomationScript::release(engine_, point);
  pressing_ = false;
  co_await frames(1);
}

Plan Player::tap(GameObject& target, std::string name) {
  std::string why;
  const auto point = AutomationScript::screenPointOf(target, why, &Player::mainCamera);
  if (!point) {
    fail(why);
    co_return;
  }
  Plan press = tapAt(*point, name.empty() ? target.path() : name);
  co_await press;
}

Plan Player::tapWhenSeen(std::string target, double timeout) {
  const std::string what = target + " to be seen";
  co_await until([&target] { return seenTarget(target) != nullptr; }, what, timeout);
  if (GameObject* o = seenTarget(target)) {
    Plan press = tap(*o, target);
    co_await press;
  }
}

GameObject* Player::find(const std::string& target) {
  const auto step = targetStep(target);
  if (!step) return nullptr;
  std::string why;
  return AutomationScript::resolveObject(*step, why);
}

std::vector<GameObject*> Player::findAll(const std::string& list) {
  const ScriptStep* step = targetStep(list);
  return step != nullptr ? AutomationScript::resolveList(*step) : std::vector<GameObject*>{};
}

GameObject* Player::seenTarget(const std::string& target) {
  const auto step = targetStep(target);
  if (!step) return nullptr;
  GameObject* o = AutomationScript::resolveSeenObject(*step);
  // The script lookup picks the object; seen() then also demands a visible picture and a point on
  // the screen.
  return o != nullptr && seen(*o) ? o : nullptr;
}

bool Player::holds(const nlohmann::json& condition) {
  const ScriptCondition* until = conditionOf(condition);
  if (until == nullptr) return false;
  std::string error;
  const auto met = AutomationScript::holds(*until, error);
  return met && *met;
}

namespace {

// The main camera the player last found, and the scenes it was found among. The game's scenes
// each bring their one camera when they load, so while the same scenes are loaded and that
// camera is still on, it is still the main one: the whole scene is not searched again for it
// at every look (a plan looks at many objects, and in every frame).
struct CameraMemo {
  Handle<Camera> camera;
  std::vector<Scene*> scenes;
  bool looking = false;  // inside the player's frame end, where nothing a plan does changes it
};
CameraMemo memo;

bool stillMain(const CameraMemo& m, const std::vector<Scene*>& scenes) {
  const Camera* camera = m.camera.get();
  return camera != nullptr && m.scenes == scenes && camera->enabled() &&
         camera->gameObject().activeInHierarchy();
}

// Marks the player's frame end for the memo.
class FrameLook {
 public:
  FrameLook() { memo.looking = true; }
  ~FrameLook() { memo.looking = false; }
  FrameLook(const FrameLook&) = delete;
  FrameLook& operator=(const FrameLook&) = delete;
};

}  // namespace

Camera* Player::mainCamera() {
  Engine* engine = Engine::currentOrNull();
  if (!memo.looking || engine == nullptr) return Camera::main();
  std::vector<Scene*> scenes = engine->worldScenes();
  if (!stillMain(memo, scenes)) {
    Camera* camera = Camera::main();
    memo.camera = camera != nullptr ? camera->handle<Camera>() : Handle<Camera>();
    memo.scenes = std::move(scenes);
  }
  return memo.camera.get();
}

bool Player::seen(GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  if (const auto* picture = object.GetComponent<SpriteRenderer>();
      picture != nullptr && (!picture->enabled() || picture->color.a < 0.05f)) {
    return false;
  }
  std::string why;
  const auto point = AutomationScript::screenPointOf(object, why, &Player::mainCamera);
  return point && point->x >= 0.0f && point->y >= 0.0f &&
         point->x <= static_cast<float>(Screen::width()) &&
         point->y <= static_cast<float>(Screen::height());
}

void Player::note(const std::string& event, nlohmann::json fields) {
  Trace::emit(event, fields);
}

void Player::fail(const std::string& why) {
  // The first reason is kept; later calls change nothing.
  if (failed_) return;
  failed_ = true;
  failure_ = "Autoplay in \"" + scene_ + "\": " + why;
  log(failure_);
  note("autoplay_failed", {{"scene", scene_}, {"reason", why}});
  engine_.requestQuit();
}

void Player::summarise(int score, int stars, bool isEnd) {
  if (summarised_) return;
  summarised_ = true;
  const GlobalObject* game = GlobalObject::existingInstance();
  const double runTime = game != nullptr ? game->timeSpend : 0.0;
  const int whole = static_cast<int>(runTime);
  std::ostringstream line;
  // A run time of 125.4 seconds prints as "2:05 (125.4 s)".
  line << "Autoplay: the run ended in \"" << scene_ << "\": score " << score << ", " << stars
       << (stars == 1 ? " star" : " stars") << ", run time " << whole / 60 << ":" << std::setw(2)
       << std::setfill('0') << whole % 60 << " (" << std::fixed << std::setprecision(1) << runTime
       << " s), " << (isEnd ? "the ending" : "not the ending");
  log(line.str());
  note("autoplay_summary", {{"scene", scene_},
                            {"score", score},
                            {"stars", stars},
                            {"seconds", runTime},
                            {"is_end", isEnd}});
}

void Player::quit() {
  finished_ = true;
  engine_.requestQuit();
}

void Player::screenshot(const std::string& name) {
  if (options_.screenshotDir.empty()) return;
  char prefix[8];
  // The first picture gets "00-" and the hundredth "99-"; after that the numbers start again at
  // "00-".
  std::snprintf(prefix, sizeof prefix, "%02d-", shots_++ % 100);
  const std::filesystem::path file = options_.screenshotDir / (prefix + name + ".png");
  engine_.service<RenderSystem>().requestCapture(file, [file](bool ok) {
    if (!ok) log("Autoplay: the picture ", file.string(), " could not be written");
  });
}

bool Player::lookedAtScene() const {
  // The picture is of the next drawn frame, so a tap in the frame that asked for it could still
  // alter it.
  return sceneShot_ && engine_.frameCount() > shotFrame_;
}

void Player::dropPlan() {
  if (pressing_) {
    AutomationScript::release(engine_, pressedAt_);
    pressing_ = false;
  }
  // The waits go before the plan: their conditions may refer to variables inside the coroutine
  // frames that the reset destroys.
  parked_ = {};
  pending_ = {};
  plan_.reset();
}

void Player::beginScene(const std::string& name) {
  dropPlan();
  previousScene_ = scene_;
  scene_ = name;
  sceneStart_ = engine_.time().realTime;
  sceneGameStart_ = engine_.time().gameTime;
  sceneShot_ = false;
  shotShows_ = nullptr;
  note("autoplay_scene", {{"scene", name}});
  const Strategy strategy = strategyFor(name);
  if (strategy == nullptr) {
    fail("there is no strategy for this scene");
    return;
  }
  plan_ = strategy(*this);
  plan_.begin();
}

void Player::onFrameEnd() {
  if (!running_ || finished()) return;
  const FrameLook look;
  if (newScene_ && SceneManager::GetActiveScene() != nullptr) {
    newScene_ = false;
    beginScene(SceneManager::activeSceneName());
    return;
  }
  const double now = engine_.time().realTime;
  const bool fadedIn = engine_.time().gameTime - sceneGameStart_ >= FADE_IN_SECONDS;
  const bool shows = fadedIn && (!shotShows_ || shotShows_());
  if (!sceneShot_ && (shows || now - sceneStart_ >= LONGEST_SHOT_WAIT)) {
    sceneShot_ = true;
    shotFrame_ = engine_.frameCount();
    screenshot(scene_);
  }
  // A scene that never ends (a level its plan could not win) stops the player.
  if (now - sceneStart_ > maxSceneSeconds) {
    fail("the scene did not end within " + std::to_string(static_cast<int>(maxSceneSeconds)) +
         " s");
    return;
  }
  if (!parked_.handle) return;
  if (parked_.ready()) {
    coro::coroutine_handle<> h = parked_.handle;
    parked_ = {};
    h.resume();
    return;
  }
  if (now >= parked_.deadline) fail("waited in vain for " + parked_.what);
}

}  // namespace tess::autoplay
