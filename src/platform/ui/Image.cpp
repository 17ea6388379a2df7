#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace tess {

glm::vec4 Image::shownPart() const {
  if (imageType != ImageType::Filled) return {0.0f, 0.0f, 1.0f, 1.0f};
  const float amount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
  glm::vec4 part(0.0f, 0.0f, 1.0f, 1.0f);
  if (fillOrigin == 1)
    part[axis] = 1.0f - amount;
  else
    part[axis + 2] = amount;
  return part;
}

}  // namespace tess
