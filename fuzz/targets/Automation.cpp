// Fuzz target of the automation script reader: a whole script file.
#include "FuzzTargets.h"
#include "Sandbox.h"
#include "TargetList.h"
#include "platform/engine/Engine.h"
#include "platform/input/AutomationScript.h"

namespace tess::fuzz {

void automationScript(const uint8_t* data, size_t size) {
  World world;
  std::string error;
  world.engine().service<AutomationScript>().parse(std::string(bytesOf(data, size)), error);
}

}  // namespace tess::fuzz
