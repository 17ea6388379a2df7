#include "platform/engine/engine_types.h"

namespace tess {

void registerEngineTypes() {}

}  // namespace tess
