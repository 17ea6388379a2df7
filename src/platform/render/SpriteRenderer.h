// Draws a sprite in the world: tinted by its colour (alpha included), mirrored on either axis,
// blended normally or added to what lies behind it (overlays: black leaves the picture as it
// is, white turns it white), with a glow from its material colour and a scrolling texture offset.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace tess {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // Added to the picture behind instead of blended over it.
  bool additive = false;
  // A glow over the sprite's shape: its colour times its alpha is added; clear means none.
  Color materialColor = Color::clear();
  // Scrolls the picture inside its quad, in shares of the picture (it repeats).
  glm::vec2 textureOffset{0.0f};
  // The drawn size in world units before the object's scale; zero: the sprite's own size.
  glm::vec2 size{0.0f};
  // A picture shown far larger than its size (a bird flying at the camera) is rasterised this
  // many times finer than the screen's scale, so it stays sharp at its largest (up to
  // MAX_RASTER_DETAIL; 1: the screen's scale).
  float rasterDetail = 1.0f;
  static constexpr float MAX_RASTER_DETAIL = 8.0f;
  // Drawn as a veil of its colour over the whole screen, whatever the camera shows (the scene
  // fader's overlay); its quad still gives its bounds.
  bool screenVeil = false;

  // The size drawn in the object's local units.
  glm::vec2 drawSize() const;
  // The quad's corners in world space: bottom-left, bottom-right, top-right, top-left.
  std::array<glm::vec3, 4> worldCorners() const;
  Bounds bounds() const override;
};

// A textured quad with a material (the street's scrolling strips): the material colour tints
// the picture, alpha included, where a sprite's glows; the texture offset scrolls it.
class MeshRenderer : public SpriteRenderer {
 public:
  MeshRenderer() { materialColor = Color::white(); }
};

// The world-space box around corners.
Bounds boundsOfCorners(const std::array<glm::vec3, 4>& corners);

}  // namespace tess
