/*
 * Gathers the folders' registration functions behind one call, which runs them one after another
 * on the caller's thread, engine types first and audio types last.
 */
#include "platform/platform_types.h"

#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/engine_types.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace tess {

void registerPlatformTypes() {
  registerEngineTypes();
  registerInputTypes();
  registerRenderTypes();
  registerPhysicsTypes();
  registerAnimTypes();
  registerUiTypes();
  registerAudioTypes();
}

}  // namespace tess
