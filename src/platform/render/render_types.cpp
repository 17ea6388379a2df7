#include "platform/render/render_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Renderer.h"

namespace tess {

void registerRenderTypes() {
  TypeRegistry::global()
      .add<Renderer>("Renderer")
      .field("sortingLayerName", &Renderer::sortingLayerName)
      .field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace tess
