/*
 * Steps the signed-in animators and then the directors once per Animation frame phase. Players are
 * held by weak reference, so signing in does not keep a component alive. Each pass runs over a
 * copy of its list, which lets callbacks sign players in or out meanwhile.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"

namespace tess {

namespace {

// Signing in twice leaves one entry, so no player is stepped twice in a pass.
template <class T, class List>
void addTo(List& list, T& item) {
  const bool present =
      std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.raw == &item; });
  if (!present) list.push_back({&item, item.weak_from_this()});
}

template <class T, class List>
void removeFrom(List& list, T& item) {
  std::erase_if(list, [&](const auto& e) { return e.raw == &item; });
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.addHook(FramePhase::Animation, [this] { step(); });
}

// The hook captures this, so it must not outlive the system.
AnimationSystem::~AnimationSystem() {
  engine_.removeHook(hook_);
}

void AnimationSystem::add(Animator& animator) {
  addTo(animators_, animator);
}
void AnimationSystem::remove(Animator& animator) {
  removeFrom(animators_, animator);
}
void AnimationSystem::add(PlayableDirector& director) {
  addTo(directors_, director);
}
void AnimationSystem::remove(PlayableDirector& director) {
  removeFrom(directors_, director);
}

template <class T>
void AnimationSystem::stepAll(const std::vector<Entry<T>>& list, float deltaTime) {
  for (const auto& entry : list) {
    // The lock keeps the component alive through its own step.
    auto alive = entry.alive.lock();
    if (!alive || alive->isDestroyed() || !alive->isActiveAndEnabled()) continue;
    entry.raw->step(deltaTime);
  }
}

void AnimationSystem::step() {
  const float dt = engine_.time().deltaTime;
  // A paused game (time scale 0) holds every animation exactly as it is, hooks included.
  if (dt <= 0.0f) return;
  // Copies: events and hooks may enable, disable or make animators.
  const auto animators = animators_;
  stepAll(animators, dt);
  // Copied only now, so a director that an animator just enabled still steps this frame.
  const auto directors = directors_;
  stepAll(directors, dt);
}

}  // namespace tess
