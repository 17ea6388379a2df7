/*
 * Fills the global TypeRegistry with the drawing components, tying a name to each type and to the
 * member pointers of its listed fields. A type that shares fields with another names it as its
 * base instead of listing them again, and each base is added ahead of the types that refer to it.
 * The same call also connects sprite files to the resource system and sets up the built-in shapes.
 */
#include "platform/render/render_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRasters.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace tess {

void registerRenderTypes() {
  auto& registry = TypeRegistry::global();
  // The sorting fields are listed once here; sprite and text renderers reach them through their
  // base link.
  registry.add<Renderer>("Renderer")
      .field("sortingLayerName", &Renderer::sortingLayerName)
      .field("sortingOrder", &Renderer::sortingOrder);
  registry.add<SpriteRenderer>("SpriteRenderer")
      .base<Renderer>()
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("additive", &SpriteRenderer::additive)
      .field("materialColor", &SpriteRenderer::materialColor)
      .field("textureOffset", &SpriteRenderer::textureOffset)
      .field("rasterDetail", &SpriteRenderer::rasterDetail)
      .field("size", &SpriteRenderer::size);
  // Adds no fields of its own: everything it offers under this name comes from SpriteRenderer and,
  // through that, from Renderer.
  registry.add<MeshRenderer>("MeshRenderer").base<SpriteRenderer>();
  registry.add<TextMesh>("TextMesh")
      .base<Renderer>()
      .field("text", &TextMesh::text)
      .field("fontSize", &TextMesh::fontSize)
      .field("characterSize", &TextMesh::characterSize)
      .field("color", &TextMesh::color)
      .field("anchor", &TextMesh::anchor)
      .field("alignment", &TextMesh::alignment)
      .field("wrapWidth", &TextMesh::wrapWidth);
  // The loader is keyed by the C++ type and the file extension, so a request for a Sprite with
  // either ending ends up in this one function, which hands the result back as a plain Resource.
  Resources::registerLoader(std::type_index(typeid(Sprite)), {".svg", ".png"},
                            [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                              // The same shared sprite goes to the raster store and to the caller,
                              // so the work started early belongs to the object the scene will
                              // draw.
                              auto sprite = Sprite::loadFile(file);
                              // A window starts drawing the picture as soon as a scene names it.
                              SpriteRasters::shared().prefetch(sprite);
                              return sprite;
                            });
  Sprite::registerShapes();

  registry.add<Camera>("Camera")
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth)
      .field("fitDesignArea", &Camera::fitDesignArea);

  // Has no fields; it is registered so that the effects below can name it as their base.
  registry.add<ImageEffect>("ImageEffect");
  registry.add<BlurEffect>("BlurEffect")
      .base<ImageEffect>()
      .field("blurSize", &BlurEffect::blurSize)
      .field("iterations", &BlurEffect::iterations)
      .field("downsample", &BlurEffect::downsample);
  // Blur and FastBlur differ from BlurEffect in name only as far as the registry goes; a field
  // added to BlurEffect above reaches both.
  registry.add<Blur>("Blur").base<BlurEffect>();
  registry.add<FastBlur>("FastBlur").base<BlurEffect>();
  // Lists its own blurSize and iterations because its base is ImageEffect, not BlurEffect, so a
  // change to the blur's fields does not carry over.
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
