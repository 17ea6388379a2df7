// Text standing in the world (labels on placeholder art, the opening credits): its text, the
// font's pixel size, how large one of those pixels is in the world (characterSize / 100 world
// units, so fontSize 48 at characterSize 1 makes lines about half a unit high), colour, the
// point of the text block that sits on the object (anchor) and how its lines line up.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace tess {

class TextMesh : public Renderer {
 public:
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  enum class Alignment { Left, Center, Right };

  std::string text;
  int fontSize = 48;
  float characterSize = 1.0f;
  Color color = Color::white();
  Anchor anchor = Anchor::MiddleCenter;
  Alignment alignment = Alignment::Center;
  // Lines wrap at this width in world units; 0: only at line breaks.
  float wrapWidth = 0.0f;

  // World units per pixel of the font.
  float unitsPerPixel() const { return characterSize / 100.0f; }
  // The key of the text's picture at a pixel size (the drawing may use a larger one for sharpness).
  TextKey key(int pixelSize) const;
  // The text block's size in local units.
  glm::vec2 blockSize() const;
  // The block's corners in world space: bottom-left, bottom-right, top-right, top-left.
  std::array<glm::vec3, 4> worldCorners() const;
  Bounds bounds() const override;
};

}  // namespace tess
