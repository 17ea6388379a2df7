#include "platform/render/render_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/Renderer.h"

namespace tess {

void registerRenderTypes() {
  auto& registry = TypeRegistry::global();
  registry.add<Renderer>("Renderer")
      .field("sortingLayerName", &Renderer::sortingLayerName)
      .field("sortingOrder", &Renderer::sortingOrder);

  registry.add<Camera>("Camera")
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth);

  registry.add<ImageEffect>("ImageEffect");
  registry.add<BlurEffect>("BlurEffect")
      .base<ImageEffect>()
      .field("blurSize", &BlurEffect::blurSize)
      .field("iterations", &BlurEffect::iterations)
      .field("downsample", &BlurEffect::downsample);
  registry.add<Blur>("Blur").base<BlurEffect>();
  registry.add<FastBlur>("FastBlur").base<BlurEffect>();
  registry.add<BloomEffect>("BloomEffect")
      .base<ImageEffect>()
      .field("intensity", &BloomEffect::intensity)
      .field("threshold", &BloomEffect::threshold)
      .field("blurSize", &BloomEffect::blurSize)
      .field("iterations", &BloomEffect::iterations);
  registry.add<Bloom>("Bloom").base<BloomEffect>();
  registry.add<FastBloom>("FastBloom").base<BloomEffect>();
  registry.add<LightShafts>("LightShafts")
      .base<ImageEffect>()
      .field("sunTransform", &LightShafts::sunTransform)
      .field("sunColor", &LightShafts::sunColor)
      .field("intensity", &LightShafts::intensity)
      .field("radius", &LightShafts::radius)
      .field("threshold", &LightShafts::threshold);
}

}  // namespace tess
