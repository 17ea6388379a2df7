// The component types of the level play rules, their scene fields and the methods data may call.
#include "play/play_types.h"

#include "platform/engine/TypeRegistry.h"
#include "play/Difficulty.h"

namespace tess {

void registerPlayTypes() {
  TypeRegistry::global()
      .add<Difficulty>("Difficulty")
      .field("key", &Difficulty::key)
      .field("OnStart", &Difficulty::OnStart)
      .method("SetValue", &Difficulty::SetValue)
      .method("Succeed", &Difficulty::Succeed)
      .method("Failed", &Difficulty::Failed);
}

}  // namespace tess
