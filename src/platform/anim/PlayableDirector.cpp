/*
 * Plays a timeline by moving time_ forward and handing each track its own local time. Play binds
 * the tracks, then each step moves the time, writes the poses through Evaluate and sends the
 * events passed. bound_ is the asset that tracks_ was built from; where it differs from
 * playableAsset, the tracks are bound again before use. tracks_ matches bound_->tracks by index.
 */
#include "platform/anim/PlayableDirector.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tess {

void PlayableDirector::Awake() {
  if (playOnAwake) Play();
}

void PlayableDirector::OnEnable() {
  Engine::current().service<AnimationSystem>().add(*this);
}

void PlayableDirector::OnDisable() {
  // Uses the lookups that may give null, so disabling also works when the engine or the system is
  // no longer there.
  if (Engine* e = Engine::currentOrNull()) {
    if (auto* system = e->findService<AnimationSystem>()) system->remove(*this);
  }
}

void PlayableDirector::bindTracks() {
  bound_ = playableAsset;
  tracks_.clear();
  if (!bound_) return;
  tracks_.resize(bound_->tracks.size());
  const std::string where = "The PlayableDirector on \"" + gameObject().path() + "\"";
  for (size_t i = 0; i < bound_->tracks.size(); ++i) {
    const TimelineTrack& track = bound_->tracks[i];
    GameObject* root = nullptr;
    if (track.binding >= 0) {
      const auto index = static_cast<size_t>(track.binding);
      // An index past the end of bindings is treated like an empty slot: a warning, and a track
      // left without a clip, which Evaluate skips.
      root = index < bindings.size() ? bindings[index].get() : nullptr;
      if (root == nullptr)
        warnings_.warn(where + ": binding " + std::to_string(track.binding) + " names no object");
    } else {
      root = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
      if (root == nullptr) warnings_.warn(where + " has no child \"" + track.path + "\"");
    }
    if (root != nullptr) tracks_[i].bind(track.clip, *root, warnings_);
  }
}

void PlayableDirector::Play() {
  if (!playableAsset) {
    warnings_.warn("The PlayableDirector on \"" + gameObject().path() + "\" has no timeline");
    return;
  }
  if (state_ == PlayState::Playing) return;
  // A paused player with the same asset skips this and keeps its time. If the asset was changed
  // during the pause, it starts again from 0.
  if (state_ == PlayState::Stopped || bound_ != playableAsset) {
    time_ = 0.0;
    fresh_ = true;
    bindTracks();
  }
  state_ = PlayState::Playing;
}

void PlayableDirector::Pause() {
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Stop() {
  if (state_ == PlayState::Stopped) return;
  // The state is set before the event is raised, so a listener that calls Play starts a new run
  // instead of being ignored.
  state_ = PlayState::Stopped;
  time_ = 0.0;
  fresh_ = false;
  stopped.Invoke();
}

void PlayableDirector::setTime(double seconds) {
  if (bound_ != playableAsset) bindTracks();
  time_ = std::clamp(seconds, 0.0, duration());
  fresh_ = true;
  Evaluate();
}

void PlayableDirector::Evaluate() {
  if (bound_ != playableAsset) bindTracks();
  if (!bound_) return;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    const TimelineTrack& track = bound_->tracks[i];
    const double local = time_ - track.start;
    if (local < 0.0 || !tracks_[i].clip()) continue;
    // Past its end a track holds its last pose: with start 2 and duration 3, time 6 gives local 4,
    // cut to 3.
    tracks_[i].apply(track.clip->localTime(std::min(local, track.duration)), warnings_);
  }
}

void PlayableDirector::advance(double from, double to, bool includeFrom) {
  Evaluate();
  for (size_t i = 0; i < tracks_.size() && bound_; ++i) {
    const TimelineTrack& track = bound_->tracks[i];
    double a = from - track.start;
    double z = to - track.start;
    if (z < 0.0) continue;  // the track has not begun
    // A track that begins within this step must also send its events at local 0. With start 2,
    // going from 1.9 to 2.1 gives a = -0.1, so the range becomes 0 to 0.1 with 0 included.
    const bool include = includeFrom || a < 0.0;
    a = std::max(a, 0.0);
    z = std::min(z, track.duration);
    if (a <= z) tracks_[i].fireEvents(a, z, include);
  }
}

void PlayableDirector::step(float deltaTime) {
  if (state_ != PlayState::Playing) return;
  if (bound_ != playableAsset) bindTracks();
  if (!bound_) return;
  double from = time_;
  double to = time_ + deltaTime;
  bool include = fresh_;
  fresh_ = false;
  const double end = duration();
  if (to < end) {
    time_ = to;
    advance(from, to, include);
    return;
  }
  switch (wrapMode) {
    case DirectorWrapMode::Hold:
      time_ = end;
      advance(from, end, include);
      return;
    case DirectorWrapMode::None:
      time_ = end;
      advance(from, end, include);
      // Stop comes after the last pose and events, since it sets the time back to 0.
      Stop();
      return;
    case DirectorWrapMode::Loop:
      break;
  }
  // With no length, taking end from to would never bring it below end, so this case is handled
  // apart.
  if (end <= 0.0) {
    time_ = 0.0;
    advance(0.0, 0.0, include);
    return;
  }
  // Each pass over the end sends that pass's events, then the timeline starts over.
  for (int pass = 0; to >= end && pass < 1000; ++pass) {
    time_ = end;
    advance(from, end, include);
    from = 0.0;
    to -= end;
    include = true;
  }
  time_ = std::min(to, end);
  advance(0.0, time_, true);
}

}  // namespace tess
