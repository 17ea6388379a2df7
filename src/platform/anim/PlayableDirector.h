// The timeline player: plays a TimelineAsset on its object and the objects bound to it, in game
// time, during the frame's animation step. The action runner's timeline step reads its duration,
// starts it, waits and stops it; scene data can start and stop it through its methods.
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/ClipBinding.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace tess {

// What the player does at the end of the timeline.
enum class DirectorWrapMode {
  Hold = 0,  // keeps the last pose and stays playing until stopped
  Loop = 1,  // starts over
  None = 2,  // stops
};

enum class PlayState { Stopped, Playing, Paused };

class PlayableDirector : public Behaviour {
 public:
  std::shared_ptr<TimelineAsset> playableAsset;  // the timeline, by resource path
  std::vector<Handle<GameObject>> bindings;      // objects the timeline's "binding" tracks play on
  bool playOnAwake = true;
  DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
  Event stopped;  // raised when playing ends (Stop, or the end with wrap mode None)

  double duration() const { return playableAsset ? playableAsset->duration : 0.0; }
  double time() const { return time_; }
  // Moves to a timeline time and shows its pose (events between are not sent).
  void setTime(double seconds);
  PlayState state() const { return state_; }

  // Starts from the beginning when stopped, goes on from the same time when paused.
  void Play();
  void Pause();
  // Stops and goes back to time 0; the objects keep the pose they have.
  void Stop();
  // Writes the pose at the current time.
  void Evaluate();

  // The frame's animation step with this frame's game time (AnimationSystem calls it).
  void step(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void bindTracks();
  // Writes the pose at time_ and sends the events of every track between two timeline times.
  void advance(double from, double to, bool includeFrom);

  PlayState state_ = PlayState::Stopped;
  double time_ = 0.0;
  bool fresh_ = false;  // the next step sends the events at its start time too
  std::shared_ptr<TimelineAsset> bound_;
  std::vector<ClipBinding> tracks_;
  WarnOnce warnings_;
};

}  // namespace tess
