// The animation step of the frame (step 7, after Update and the routines): every enabled
// Animator and PlayableDirector in the world advances by this frame's game time. Animators and
// directors sign in when enabled and out when disabled; one made or removed during the step waits
// for the next.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

namespace tess {

class Animator;
class PlayableDirector;

class AnimationSystem : public EngineService {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;

  void add(Animator& animator);
  void remove(Animator& animator);
  void add(PlayableDirector& director);
  void remove(PlayableDirector& director);

  void step();

 private:
  // Signed-in players by address (removal works while a component is being destroyed) and by
  // weak reference (a step never touches one that is gone).
  template <class T>
  struct Entry {
    T* raw;
    std::weak_ptr<Component> alive;
  };
  template <class T>
  static void stepAll(const std::vector<Entry<T>>& list, float deltaTime);

  Engine& engine_;
  int hook_ = 0;
  std::vector<Entry<Animator>> animators_;
  std::vector<Entry<PlayableDirector>> directors_;
};

}  // namespace tess
