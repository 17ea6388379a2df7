/*
 * Maps target names to their functions and prepares the process that runs them.
 */
#include "FuzzTargets.h"

#include "Sandbox.h"
#include "TargetList.h"
#include "game_types.h"
#include "platform/engine/Log.h"

namespace tess::fuzz {

const std::map<std::string, Entry>& targets() {
  static const std::map<std::string, Entry> all = {
      {"scene", sceneFile},     {"prefab", prefabFile},   {"anim", animationFile},
      {"buildlist", buildList}, {"texts", texts},         {"script", automationScript},
      {"hostfiles", hostFiles}, {"answers", hostAnswers}, {"prefs", preferenceFile},
      {"more", moreCatalogue},
  };
  return all;
}

void initialise() {
  static const bool done = [] {
    registerAllTypes();
    Log::setEchoToStderr(false);
    // Asking for the root makes the scratch folders now, so that their cost does not fall on the
    // first input.
    Sandbox::root();
    return true;
  }();
  (void)done;
}

}  // namespace tess::fuzz
