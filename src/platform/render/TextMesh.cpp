/*
 * Turns a text's settings into a cache key, a size and four world corners. bounds() asks
 * worldCorners(), which asks blockSize(), which has TextCache render the text if it is not kept
 * yet, so measuring can cost a render.
 */
#include "platform/render/TextMesh.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

TextKey TextMesh::key(int pixelSize) const {
  // The wrap width grows with the pixel size, so a sharper picture wraps at the same world width:
  // wrapWidth 2 at characterSize 1 is 200 pixels at fontSize 48 and 400 at pixelSize 96.
  const float scale = static_cast<float>(pixelSize) / static_cast<float>(std::max(fontSize, 1));
  const int wrapPixels =
      wrapWidth > 0.0f ? static_cast<int>(std::lround(wrapWidth / unitsPerPixel() * scale)) : 0;
  // The cast relies on Alignment and TextAlign listing their values in the same order.
  return TextKey(text, pixelSize, color, wrapPixels, static_cast<TextAlign>(alignment));
}

glm::vec2 TextMesh::blockSize() const {
  const TextCache::Entry& e = TextCache::shared().get(key(fontSize));
  if (e.surface == nullptr) return glm::vec2(0.0f);
  return glm::vec2(e.surface->w, e.surface->h) * unitsPerPixel();
}

std::array<glm::vec3, 4> TextMesh::worldCorners() const {
  const glm::vec2 s = blockSize();
  const int a = std::clamp(static_cast<int>(anchor), 0, 8);
  // Column 0..2 is left, centre, right; row 0..2 is upper, middle, lower.
  const float x0 = -s.x * 0.5f * static_cast<float>(a % 3);
  // Anchor 0 gives x0 = 0 and y1 = 0, a block right of and below the origin; anchor 8 gives x0 =
  // -s.x and y1 = s.y.
  const float y1 = s.y * 0.5f * static_cast<float>(a / 3);
  const glm::vec2 lo(x0, y1 - s.y), hi(x0 + s.x, y1);
  const glm::mat4 m = transform().localToWorldMatrix();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

Bounds TextMesh::bounds() const {
  if (text.empty()) return Renderer::bounds();
  return boundsOfCorners(worldCorners());
}

}  // namespace tess
