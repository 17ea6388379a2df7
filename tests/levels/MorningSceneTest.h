// The fixture of the level scene tests: the game's real scenes loaded headless in a fresh data
// folder and a fresh engine with the platform services, a recording host and a seeded random
// source, played like a player plays them: taps pushed as mouse presses at an object's screen
// point (as the automation's tap finds it) and frames stepped at 1/60 s.
#pragma once

#include <string>

#include "core/GlobalObject.h"
#include "platform/anim/Animator.h"
#include "support/PlayTestSupport.h"

namespace tess::test {

class MorningSceneTest : public FreshGameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The game state, made on first use.
  GlobalObject& game();
  // Opens a level scene as its row of the level table, with the tutorial on or off, and plays
  // until its fade-in is over.
  void open(const std::string& scene, bool tutorial = false);
  // Steps frames of 1/60 s.
  void run(int frames);
  // Taps the object at this path of the loaded scene, then lets the wrong-tap shake pass.
  void tap(const std::string& path);
  // Taps a screen point in pixels.
  void tapAt(float x, float y);
  // A press as a finger lands: down in one frame, up in the next, with nothing waited after.
  void press(const std::string& path);
  void pressAt(float x, float y);
  // The object at a path of the loaded scene (active first), or nullptr.
  GameObject* find(const std::string& path);
  // The level root's animation controller.
  Animator* animator(const std::string& scene);
  // Wrong taps answered so far.
  int wrongTaps() const;
  // The row of a scene in the level table.
  int rowOf(const std::string& scene);
};

}  // namespace tess::test
