/*
 * Logs where the object runs, once from Start, reading the scene, screen and input state without
 * changing them.
 */
#include "framework/Test.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"

namespace tess {

void Test::Start() {
  const Scene* scene = gameObject().scene();
  log("Test: object ", gameObject().path());
  // The scene pointer may be null; the line then shows "?" in place of a name.
  log("Test: scene ", scene != nullptr ? scene->name() : std::string("?"));
  log("Test: screen ", Screen::width(), "x", Screen::height());
  const RuntimePlatform p = Input::platform();
  // Whatever is neither Android nor iPhone is logged as desktop.
  log("Test: platform ", p == RuntimePlatform::Android        ? "android"
                         : p == RuntimePlatform::IPhonePlayer ? "iphone"
                                                              : "desktop");
}

}  // namespace tess
