// Chooses which of the main camera's bloom and blur effects are on: the fast bloom exactly while
// this component is enabled, never the plain bloom; the fast blur (the one the pause and the
// wrong-tap shake drive), never the plain blur. Any of the four may be missing. It also takes a
// few messages sent to the camera object: TestScene loads a level by scene name (a testing hook),
// and the receivers getLocalString, gotoHomePage and AndroidKeyBack take their message and do
// nothing.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tess {

class MainCamera : public Behaviour {
 public:
  void Start() override;

  void configBloom();
  void configBlur();
  void TestScene(const std::string& sceneName);

  void getLocalString(const std::string& str);
  void gotoHomePage(const std::string& str);
  void AndroidKeyBack();
};

}  // namespace tess
