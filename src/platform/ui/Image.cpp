/*
 * Works out which part of a picture is shown and where it is drawn, and keeps the loaded sprite in
 * step with spriteName.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"

namespace tess {

glm::vec4 Image::shownPart() const {
  if (imageType != ImageType::Filled) return {0.0f, 0.0f, 1.0f, 1.0f};
  // NaN is caught first because std::clamp would pass it through. With 0.3 filled horizontally,
  // origin 0 gives (0, 0, 0.3, 1) and origin 1 gives (0.7, 0, 1, 1).
  const float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
  glm::vec4 part(0.0f, 0.0f, 1.0f, 1.0f);
  if (fillOrigin == 1)
    part[axis] = 1.0f - amount;
  else
    part[axis + 2] = amount;
  return part;
}

const std::shared_ptr<Sprite>& Image::picture() {
  if (spriteName != pictureName_) {
    // Recorded before loading, so a name that yields no sprite is not loaded again on each call.
    pictureName_ = spriteName;
    picture_ = spriteName.empty() ? nullptr : Resources::Load<Sprite>(spriteName);
  }
  return picture_;
}

glm::vec4 Image::drawnRect(const glm::vec4& rect, const glm::vec2& pictureSize) const {
  if (!preserveAspect || imageType != ImageType::Simple || pictureSize.x <= 0.0f ||
      pictureSize.y <= 0.0f || rect.z <= 0.0f || rect.w <= 0.0f)
    return rect;
  // The smaller ratio fits both sides: a 50x50 picture in a 200x100 rectangle scales by 2 to
  // 100x100 and starts 50 in from the left.
  const float scale = std::min(rect.z / pictureSize.x, rect.w / pictureSize.y);
  const glm::vec2 size = pictureSize * scale;
  return {rect.x + (rect.z - size.x) * 0.5f, rect.y + (rect.w - size.y) * 0.5f, size.x, size.y};
}

}  // namespace tess
