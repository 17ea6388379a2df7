// The automation script: JSON lines run one after another, each when the previous one is done,
// checked at the end of every frame. A tap is the platform's own: on the desktop the left button
// goes down in one frame and up in the next; on a phone finger 0 goes down in one frame and up in
// the next.
//
//   {"tap": [540, 960]}             a screen point in pixels, origin bottom-left
//   {"tap": "Canvas/Pause"}         an object of the active scenes, by path
//   {"tap": "@SceneGetUp0._clock"}  the object a field of the first such component refers to
//   {"tap": "@SceneCity._birdList[2]"}  entry 2 of a list field
//   {"tap": "@GameButtons"}         the object carrying the first such component
//   {"tap": "@City2._birdList", "until_scene": "Window", "every": 0.5, "timeout": 60}
//                                   taps a moving target again and again until that scene is
//                                   active: the newest entry of the list the player can see
//                                   (active, on the screen, its picture shown), waiting while
//                                   there is none; every and timeout are seconds (defaults 0.5
//                                   and 30)
//   {"wait": 1.5}                   seconds of the run's own clock (it goes on while paused)
//   {"wait_frames": 3}
//   {"wait_scene": "HomeScene", "timeout": 10}   until that scene is active (timeout seconds)
//   {"quit": true}
//
// A script can read the game's state the way a player remembers what was shown: a value is
// "@Type.field" or "@Type.field[i]" of the first such component, a number (a bool reads 0 or 1).
//
//   {"tap": "@Wash._objList[@GlobalObject.drawState[4]]"}     a list entry chosen by a value
//   {"tap": "@Drag0._btnGirl", "if": {"value": "@GlobalObject.drawState[0]", "is": 0}}
//                                   any step runs only when its condition holds, else it is
//                                   passed over ("is_not" for the opposite)
//   {"wait_until": {"value": "@Hands._currentSpriteID", "is": "@Hands._drawId"}, "timeout": 10}
//                                   until the condition holds (timeout seconds, default 30)
//
// An object's screen point is the centre of its rectangle when it is a user-interface element,
// else the centre of its collider, else its position, projected by the main camera. A target that
// cannot be found, or a scene wait that times out, fails the run: one log line names the step
// (line number and text) and the run ends with exit status 3. A malformed line fails the same way
// before anything runs. Blank lines are passed over.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace tess {

class Camera;
class GameObject;

// A number read from a field of the first component of a type: "@Type.field" or
// "@Type.field[i]".
struct ScriptValue {
  std::string typeName;
  std::string field;
  int index = -1;  // the list entry, -1 for a plain field
};

// "value is operand" or "value is_not operand"; the operand is a number or another value.
struct ScriptCondition {
  ScriptValue value;
  bool equal = true;
  std::optional<ScriptValue> other;
  double number = 0.0;  // the operand when other is empty
};

struct ScriptStep {
  enum class Kind { Tap, Wait, WaitFrames, WaitScene, WaitUntil, Quit };
  enum class Target { Point, Path, Field, Component };

  int line = 0;
  std::string text;
  Kind kind = Kind::Quit;

  // Tap
  Target target = Target::Point;
  glm::vec2 point{0.0f};
  std::string path;                       // Path
  std::string typeName;                   // Field, Component
  std::string field;                      // Field
  int index = -1;                         // Field: the list entry, -1 for a plain field
  std::optional<ScriptValue> indexValue;  // Field: the list entry read from a value

  std::string untilScene;  // Tap: repeat until this scene is active (empty: tap once)
  double every = 0.5;      // Tap with untilScene: seconds from one release to the next press

  double seconds = 0.0;                  // Wait; WaitScene's, WaitUntil's, a repeated tap's timeout
  long frames = 0;                       // WaitFrames
  std::string scene;                     // WaitScene
  std::optional<ScriptCondition> until;  // WaitUntil
  std::optional<ScriptCondition> condition;  // "if": the step runs only when it holds
};

// The script of one engine: engine.service<AutomationScript>(), then loadFile() and start().
class AutomationScript : public EngineService {
 public:
  static constexpr int failureExitStatus = 3;
  static constexpr double defaultSceneTimeout = 30.0;

  explicit AutomationScript(Engine& engine);
  ~AutomationScript() override;

  // One step from one line; nothing and an error text (without the line number) when malformed.
  static std::optional<ScriptStep> parseLine(const std::string& text, int line, std::string& error);
  // The whole script; on the first malformed line returns false and sets error to one line
  // naming it.
  bool parse(const std::string& text, std::string& error);
  bool loadFile(const std::string& path, std::string& error);
  const std::vector<ScriptStep>& steps() const { return steps_; }

  // Runs the steps at the end of each frame from now on.
  void start();
  bool running() const { return running_; }

  // Every step done (or the run failed).
  bool finished() const { return failed_ || current_ >= steps_.size(); }
  bool failed() const { return failed_; }
  // The failure line.
  const std::string& failure() const { return failure_; }
  int exitStatus() const { return failed_ ? failureExitStatus : 0; }

  // The object a tap step names in the active scenes, or nullptr and an error.
  static GameObject* resolveObject(const ScriptStep& step, std::string& error);
  // The object a repeated tap aims at now: the target when the player can see it (active, on
  // the screen, its renderer on), or for a list the newest entry they can see; nullptr when
  // there is none yet.
  static GameObject* resolveSeenObject(const ScriptStep& step);
  // The objects a list of references ("@Type.list") refers to, in order, up to its first empty
  // entry: those "@Type.list[0]", "[1]", ... resolve to. Empty when the target is no such list.
  static std::vector<GameObject*> resolveList(const ScriptStep& step);
  // Where a tap on this object lands on screen, or nothing and an error.
  static std::optional<glm::vec2> screenPointOf(GameObject& object, std::string& error);
  // The same with the camera found by mainCamera, asked only for an object off the canvas (the
  // built-in player looks at many objects a frame and finds the camera once).
  static std::optional<glm::vec2> screenPointOf(GameObject& object, std::string& error,
                                                Camera* (*mainCamera)());
  // The object at a path in the active scenes (active objects before inactive ones).
  static GameObject* findInActiveScenes(const std::string& path);
  // A tap's two halves as the platform makes them: the press (the desktop moves the mouse there
  // first) and the release. The game sees each in the frame after it is pushed.
  static void press(Engine& engine, glm::vec2 point);
  static void release(Engine& engine, glm::vec2 point);
  // The number a value reads now, or nothing and an error.
  static std::optional<double> readValue(const ScriptValue& value, std::string& error);
  // Whether a condition holds now, or nothing and an error.
  static std::optional<bool> holds(const ScriptCondition& condition, std::string& error);

 private:
  void onFrameEnd();
  // Runs the current step on; true when it is done.
  bool advance();
  // A tap repeated until a scene is active.
  bool advanceRepeatedTap(const ScriptStep& step, double now);
  void fail(const ScriptStep& step, const std::string& why);

  std::vector<ScriptStep> steps_;
  Engine& engine_;
  int hook_ = 0;
  bool running_ = false;
  size_t current_ = 0;
  bool stepStarted_ = false;
  int tapStage_ = 0;
  glm::vec2 tapPoint_{0.0f};
  double nextTapTime_ = 0.0;  // a repeated tap's next press
  double stepStartTime_ = 0.0;
  long stepStartFrame_ = 0;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace tess
