// A clip bound to the objects it animates: each track's child path is found once when the clip
// starts playing on a root object, and the components its track writes are remembered. Used by
// the Animator for the state that plays and by the PlayableDirector for each timeline track.
//
// A track writes only when its value changes (the first apply always writes), so a pose held at
// the end of a clip does not fight game code that moves the object afterwards.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Handle.h"

namespace tess {

class Component;
class GameObject;

// One log line per distinct problem of one player (a missing child, a missing component).
class WarnOnce {
 public:
  void warn(const std::string& line);

 private:
  std::set<std::string> said_;
};

class ClipBinding {
 public:
  // Binds the clip's tracks under root (a null clip binds nothing).
  void bind(std::shared_ptr<const AnimationClip> clip, GameObject& root, WarnOnce& warnings);
  void clear();
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }

  // Writes every track's value at this clip time.
  void apply(float clipTime, WarnOnce& warnings);
  // Sends the events passed between two play times to the root's components.
  void fireEvents(double from, double to, bool includeFrom);

 private:
  struct Target {
    Handle<GameObject> object;
    Handle<Component> component;
    bool bound = false;
    bool hasLast = false;
    glm::vec4 last{0.0f};
    size_t lastStep = 0;
  };
  void write(const AnimationTrack& track, Target& target, float clipTime, WarnOnce& warnings);

  std::shared_ptr<const AnimationClip> clip_;
  Handle<GameObject> root_;
  std::vector<Target> targets_;
};

}  // namespace tess
