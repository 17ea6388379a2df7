/*
 * Places a sprite's quad in the world from its size, pivot and transform, and derives its bounding
 * box from the four corners.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/GameObject.h"

namespace tess {

glm::vec2 SpriteRenderer::drawSize() const {
  // One non-zero component is enough to override the sprite's own size.
  if (size.x != 0.0f || size.y != 0.0f) return size;
  return sprite ? sprite->size() : glm::vec2(0.0f);
}

std::array<glm::vec3, 4> SpriteRenderer::worldCorners() const {
  const glm::vec2 s = drawSize();
  const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
  // The pivot lands on the local origin: a 2 by 1 picture with pivot (0.5, 0) spans -1 to 1 across
  // and 0 to 1 up.
  const glm::vec2 lo = -pivot * s, hi = (glm::vec2(1.0f) - pivot) * s;
  const glm::mat4 m = transform().localToWorldMatrix();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite && size == glm::vec2(0.0f)) return Renderer::bounds();
  return boundsOfCorners(worldCorners());
}

Bounds boundsOfCorners(const std::array<glm::vec3, 4>& corners) {
  glm::vec3 lo = corners[0], hi = corners[0];
  for (const auto& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  Bounds b;
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

}  // namespace tess
