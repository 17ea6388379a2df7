// Registers every component type of the engine and of the game, once, before any scene loads.
#include "game_types.h"

#include <mutex>

#include "collectibles/collectibles_types.h"
#include "core/core_types.h"
#include "demo/DemoComponents.h"
#include "demo/RenderDemoComponents.h"
#include "framework/framework_types.h"
#include "levels/levels_types.h"
#include "platform/platform_types.h"
#include "play/play_level_types.h"
#include "play/play_types.h"
#include "screens/screens_front_types.h"
#include "screens/screens_meta_types.h"
#include "screens/screens_types.h"

namespace tess {

// Safe to call from several places: the first call does the work and later ones return at once.
void registerAllTypes() {
  static std::once_flag once;
  // A caller on another thread waits here until the first has finished, so it never goes on with a
  // half-filled registry. Should a registration throw, the flag stays unset and the next call runs
  // the whole list again.
  std::call_once(once, [] {
    registerPlatformTypes();
    registerCoreTypes();
    registerFrameworkTypes();
    registerDemoTypes();
    registerRenderDemoTypes();
    registerPlayTypes();
    registerPlayLevelTypes();
    registerCollectiblesTypes();
    registerScreensTypes();
    registerFrontScreenTypes();
    registerMetaScreenTypes();
    registerLevelTypes();
  });
}

}  // namespace tess
