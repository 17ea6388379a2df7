// The white fade every level and story-text scene carries: the scene opens white and fades in,
// and when it is told to end (sceneEnding) it fades out to white, marks its row of the level
// table complete and loads the next row, passing over the rows that the player's finds make
// unnecessary. It also gives the short white flash two levels use as a hit effect.
//
// The overlay is a copy of the resource "prefabWhiteScreen" (a full-view sprite drawn additively,
// so black leaves the picture as it is and white turns it white, with a 2D box collider that
// takes part in the 2D hit tests while enabled), hung in front of the main camera and drawn as a
// veil over the whole screen, whatever the camera.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class GameObject;
class GlobalObject;
class SpriteRenderer;

class SceneFadeInOut : public Behaviour {
 public:
  // The scene the walk opens when it runs past the table's last row.
  static constexpr const char* HOME_SCENE = "HomeScene";
  // The run's last scene; the rows after it are opened by name, not walked to.
  static constexpr const char* LAST_SCENE_OF_RUN = "End";

  float fadeDuration = 0.5f;            // length of one fade ramp, seconds
  bool sceneStarting = true;            // a fade-in is asked for (every scene fades in)
  bool sceneEnding = false;             // a fade-out and level switch is asked for
  float _timeElapsed = 0.0f;            // time base of both ramps, game seconds
  Handle<SpriteRenderer> _whiteScreen;  // the overlay's sprite renderer
  Handle<GameObject> go;                // the white overlay
  bool _hasStarted = false;             // the fade-in has finished
  bool _hasEnded = false;               // the fade-out has finished, the next row was asked for

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the white flash (a hit effect).
  void flashScreen();
  // Picks the next row of the level table and loads it at once, without a fade.
  void LoadNextLevel();
  // The same for the game state's current row, with no fader at hand (a row whose scene could
  // not be loaded is passed over with it).
  static void loadRowAfterCurrent();

  // Walks from the current row to the next one to load under the game's skip rules, moving
  // currentLevelID through its setter on every step; -1 when it runs past the table's last row,
  // or past the run's last row only because the scenes before it are not built.
  static int walkToNextLevel(GlobalObject& g);

  // One fade-in step and one fade-out step.
  void StartScene();
  void EndScene();
  // Overlay from white towards black, and from black towards white, at t in 0..1.
  void FadeToClear(float t);
  void FadeToBlack(float t);
  Routine Flash();

 private:
  // The soft flash's rise (reduced motion): grey from 0 to peak over duration, then held until
  // the flash stops it.
  Routine coSoftRise(float duration, float peak);
  void setOverlayColor(float grey);
  float overlayRed() const;
  void setColliderEnabled(bool on);

  float overlayGrey_ = 1.0f;  // the ramp's value, kept also when the overlay is missing
};

}  // namespace tess
