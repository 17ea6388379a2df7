// A picture filling its rectangle, tinted by its colour; with no sprite it is a plain coloured
// rectangle (overlays and touch blockers use that). A filled image shows only a share of its
// picture, cut straight across from one side (fillAmount of it, from the fill origin): the part
// shown keeps the picture's own shape, so a bar drawn this way keeps its rounded end at any
// value, where a stretched one would squash it. A sliced image keeps its picture's edges as they
// are drawn and stretches only the middle: sliceBorder gives the edges' widths in the picture's
// pixels (left, bottom, right, top), drawn sliceScale reference units a pixel (shrunk all alike
// when the rectangle is too small for them), so a card keeps its round corners and its border's
// width at any size. A simple image with preserveAspect keeps its picture's shape: drawn as large
// as fits inside its rectangle, centred (pictures of different shapes in cells of one size).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace tess {

class Sprite;

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  // The sprite's resource path ("UI/Pause"); empty for a plain rectangle.
  std::string spriteName;
  // "imageType" in scene data, where "type" names the component.
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0 fills from the left (or the bottom), 1 from the right (or the top).
  int fillOrigin = 0;
  // The share shown, 0..1 (values outside are read as the nearest end).
  float fillAmount = 1.0f;
  glm::vec4 sliceBorder{0.0f};
  float sliceScale = 1.0f;
  bool preserveAspect = false;

  // The share of the picture and of the rectangle shown: (x0, y0, x1, y1) from the bottom-left,
  // 0..1; the whole of it for a simple image.
  glm::vec4 shownPart() const;
  // Where a picture of this size (any unit) is drawn in rect (x, y, width, height): the whole
  // rectangle, or with preserveAspect (simple images only) the largest part of the picture's
  // shape centred in it.
  glm::vec4 drawnRect(const glm::vec4& rect, const glm::vec2& pictureSize) const;

  // The sprite `spriteName` names, loaded when the name changes and held while the image lives
  // (so its scene keeps it); nullptr for none.
  const std::shared_ptr<Sprite>& picture();
  // Loads the picture as the scene starts, so that a window rasterises it meanwhile.
  void Awake() override { picture(); }

 private:
  std::shared_ptr<Sprite> picture_;
  std::string pictureName_;
};

}  // namespace tess
