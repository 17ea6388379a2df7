#include "platform/input/input_types.h"

#include "platform/engine/TypeRegistry.h"

namespace tess {

// Input has no scene components of its own: touches and the mouse are read through Input, and the
// automation script is driven by the executable or a test.
void registerInputTypes() {}

}  // namespace tess
