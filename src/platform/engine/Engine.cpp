/*
 * Drives the game world one frame at a time and takes it apart at the end. step() advances the
 * clock, then runs hooks, due loads, queued Starts, updates and routines in a fixed order.
 * Creation and destruction go through queues of weak pointers: queueStart feeds runStarts, and
 * queueDestroy feeds flushDestroyed, which hands over to destroyComponentNow and destroyNow.
 * Within a frame that flush comes after both update passes, so the raw pointers gathered by
 * runUpdates stay usable while an Update queues objects for destruction. An engine must exist
 * before current() is called.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Trace.h"

namespace tess {
namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
  if (currentEngine != nullptr) log("A second engine replaces the current one");
  currentEngine = this;
  Random::InitState(options_.seed);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  Trace::setClock(0, 0.0);
}

Engine::~Engine() {
  // Everything in the world gets its OnDisable and OnDestroy before the services go.
  for (auto& scene : scenes_) unloadScene(*scene);
  unloadScene(*persistent_);
  flushDestroyed();
  scenes_.clear();
  active_ = nullptr;
  // Services go in reverse order of creation. If A's constructor asks for B, service() records B
  // first and A second, so A is erased first and can still use B in its destructor.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  Resources::clearCache();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
  return *currentEngine;
}
Engine* Engine::currentOrNull() {
  return currentEngine;
}

std::vector<Scene*> Engine::worldScenes() const {
  std::vector<Scene*> out{persistent_.get()};
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

int Engine::addHook(FramePhase phase, std::function<void()> fn) {
  const int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(fn)});
  return id;
}

void Engine::removeHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::runHooks(FramePhase phase) {
  // The functions are copied out first, so a hook may add or remove hooks without upsetting the
  // loop. One removed by an earlier hook of the same phase still runs this time.
  std::vector<std::function<void()>> due;
  for (auto& h : hooks_) {
    if (h.phase == phase) due.push_back(h.fn);
  }
  for (auto& fn : due) fn();
}

void Engine::step() {
  if (options_.fixedStep) {
    step(options_.stepSeconds);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  float real = options_.stepSeconds;
  if (haveLastFrame_) real = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  haveLastFrame_ = true;
  step(real);
}

void Engine::step(float realSeconds) {
  inFrame_ = true;
  ++frame_;
  time_.unscaledDeltaTime = realSeconds;
  // The cap comes before the scales: with a maximum of 0.1, a real 0.5 s at timeScale 1 and
  // gameSpeed 2 gives 0.2. realTime still gains the full 0.5.
  time_.deltaTime =
      std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale * time_.gameSpeed;
  time_.gameTime += time_.deltaTime;
  time_.realTime += realSeconds;
  Trace::setClock(frame_, time_.realTime);

  runHooks(FramePhase::Input);
  runHooks(FramePhase::HostAnswers);
  SceneManager::completeDueLoads();
  runStarts();
  runUpdates(false);
  routines_.resumeFrameWaits(frame_, time_.gameTime, time_.realTime);
  runHooks(FramePhase::Animation);
  runHooks(FramePhase::Physics);
  runUpdates(true);
  runHooks(FramePhase::Draw);
  routines_.resumeEndOfFrame();
  flushDestroyed();
  runHooks(FramePhase::FrameEnd);
  inFrame_ = false;
}

void Engine::runFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::queueStart(Component& c) {
  c.startQueued_ = true;
  startQueue_.push_back(c.weak_from_this());
}

void Engine::runStarts() {
  // Components enabled during a Start are started in the same step.
  for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
    // Taking the queue away lets a Start queue more components without invalidating this loop;
    // they are handled in the next round. After 64 rounds the rest waits for the next frame.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& w : queue) {
      auto c = w.lock();
      if (!c || c->started_ || c->destroyed_) continue;
      c->startQueued_ = false;
      if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::runUpdates(bool late) {
  // The list is fixed before any call: what an Update makes waits for the next frame, and what
  // it destroys is still there until the frame's end.
  std::vector<Component*> due;
  due.reserve(256);
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf_) return;
    for (auto& c : o.components_) {
      if (c->started_ && !c->destroyed_ && c->isEnabledFlag()) due.push_back(c.get());
    }
    for (auto& child : o.children_) walk(*child);
  };
  for (Scene* scene : worldScenes()) {
    for (auto& root : scene->roots_) walk(*root);
  }
  for (Component* c : due) {
    // Checked again because an earlier call in this loop may have disabled the component after it
    // was listed.
    if (c->destroyed_ || !c->enabledCalled_ || !c->isEnabledFlag()) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
}

void Engine::queueDestroy(GameObject& o) {
  if (o.destroyQueued_) return;
  o.destroyQueued_ = true;
  destroyObjects_.push_back(o.weak_from_this());
  // Outside a frame, an object that is not in the world goes at once, and the flush takes along
  // whatever else was queued.
  if (!inFrame_ && !o.inWorld()) flushDestroyed();
}

void Engine::queueDestroy(Component& c) {
  if (c.destroyQueued_) return;
  c.destroyQueued_ = true;
  destroyComponents_.push_back(c.weak_from_this());
}

void Engine::flushDestroyed() {
  // OnDestroy may destroy more; those go in the same flush.
  for (int round = 0; round < 64; ++round) {
    if (destroyObjects_.empty() && destroyComponents_.empty()) break;
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    // Components go first: one on an object that is also queued leaves its owner's list here, so
    // destroyNow does not meet it again.
    for (auto& w : components) {
      if (auto c = w.lock(); c && !c->destroyed_) destroyComponentNow(*c);
    }
    for (auto& w : objects) {
      if (auto o = w.lock(); o && !o->destroyed_) destroyNow(*o);
    }
  }
}

void Engine::destroyComponentNow(Component& c) {
  // Erasing it from the owner's list below may drop the last other reference, so this one keeps c
  // alive to the end.
  std::shared_ptr<Component> keep = c.shared_from_this();
  routines_.stopAllOf(&c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  auto& list = c.owner_->components_;
  std::erase_if(list, [&c](const auto& p) { return p.get() == &c; });
}

void Engine::destroyNow(GameObject& o) {
  std::shared_ptr<GameObject> keep = o.shared_from_this();
  std::vector<GameObject*> tree;
  o.visit([&tree](GameObject& x) {
    tree.push_back(&x);
    return true;
  });
  // OnDisable goes through the whole tree before the first OnDestroy, so the tree is switched off
  // as a unit before its parts are told of their end.
  for (GameObject* x : tree) {
    for (auto& c : x->components_) {
      routines_.stopAllOf(c.get());
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* x : tree) {
    auto components = x->components_;
    for (auto& c : components) {
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
    }
    x->destroyed_ = true;
  }
  if (o.parent_ != nullptr) {
    o.parent_->detachChild(&o);
  } else if (o.scene_ != nullptr) {
    o.scene_->removeRoot(&o);
  }
}

void Engine::unloadScene(Scene& scene) {
  // destroyNow takes each root out of scene.roots_, so the loop needs its own copy.
  auto roots = scene.roots_;
  for (auto& r : roots) {
    if (!r->destroyed_) destroyNow(*r);
  }
}

}  // namespace tess
