// The engine: the clock, the loaded scenes, the routines, the services of the other platform
// folders, and the frame. One frame runs, in this order:
//    1. input (hook)                  7. animation controllers (hook)
//    2. host answers (hook)           8. physics (hook), then LateUpdate
//    3. a due scene load completes    9. drawing (hook; nothing when headless)
//    4. Start of new components      10. routines waiting for the end of the frame
//    5. Update in hierarchy order    11. destroyed objects are removed; handles read empty
//    6. routines waiting for a frame, game seconds, real seconds or another routine
// followed by the frame-end hooks (screenshots, the automation script).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace tess {

class Component;
class GameObject;

enum class FramePhase { Input, HostAnswers, Animation, Physics, Draw, FrameEnd };

// A per-engine service of another platform folder (physics world, input state, audio ...),
// made on first use by Engine::service<T>() and destroyed with the engine.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

struct EngineOptions {
  bool headless = true;
  // Headless runs step a fixed frame time so that they are reproducible from a seed.
  bool fixedStep = true;
  float stepSeconds = 1.0f / 60.0f;
  uint64_t seed = 1;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& current();
  static Engine* currentOrNull();

  const EngineOptions& options() const { return options_; }

  // One frame: at the fixed step, or with the real time measured since the last frame.
  void step();
  void step(float realSeconds);
  // The next step() counts one fixed step instead of the time since the last frame: the page was
  // hidden, and that time is not the game's.
  void forgetFrameClock() { haveLastFrame_ = false; }
  void runFrames(int frames);
  bool inFrame() const { return inFrame_; }
  long frameCount() const { return frame_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }

  int addHook(FramePhase phase, std::function<void()> fn);
  void removeHook(int id);

  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  template <class S>
  S& service() {
    auto it = services_.find(std::type_index(typeid(S)));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto created = std::make_unique<S>(*this);
    S& ref = *created;
    services_.emplace(std::type_index(typeid(S)), std::move(created));
    serviceOrder_.push_back(std::type_index(typeid(S)));
    return ref;
  }
  template <class S>
  S* findService() {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Scenes: the loaded ones in load order, and the scene of objects kept across loads.
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene& persistentScene() { return *persistent_; }
  Scene* activeScene() const { return active_; }
  // Every scene whose objects are in the world: the kept scene first, then the loaded ones.
  std::vector<Scene*> worldScenes() const;

  // Used by objects and components.
  void queueStart(Component& c);
  void queueDestroy(GameObject& o);
  void queueDestroy(Component& c);
  // Removes what was destroyed (step 11); also usable between frames.
  void flushDestroyed();

 private:
  friend class SceneManager;
  void runHooks(FramePhase phase);
  void runStarts();
  void runUpdates(bool late);
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void unloadScene(Scene& scene);

  EngineOptions options_;
  TimeState time_;
  RoutineScheduler routines_;
  long frame_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  std::chrono::steady_clock::time_point lastFrame_;
  bool haveLastFrame_ = false;

  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;

  std::map<std::type_index, std::unique_ptr<EngineService>> services_;
  std::vector<std::type_index> serviceOrder_;

  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;

  std::vector<std::weak_ptr<Component>> startQueue_;
  std::vector<std::weak_ptr<GameObject>> destroyObjects_;
  std::vector<std::weak_ptr<Component>> destroyComponents_;

  // The scene manager's pending load (see SceneManager.h).
  struct PendingLoad {
    std::string name;
    bool additive = false;
    long dueFrame = 0;
    bool active = false;
  };
  std::vector<PendingLoad> pendingLoads_;
};

}  // namespace tess
