#include "platform/render/InterfacePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tess {

void paintInterface(RenderSystem& drawing) {
  const auto plain = Resources::Load<Sprite>("shapes/square");
  // The clip is set only when it changes: most graphics have none.
  std::optional<Rect> clipped;
  Canvas::forEachShownGraphic([&](Graphic& graphic, const Rect& r, const Rect* clip) {
    if (clip != nullptr ? (!clipped || *clipped != *clip) : clipped.has_value()) {
      drawing.clipTo(clip);
      clipped = clip != nullptr ? std::optional<Rect>(*clip) : std::nullopt;
    }
    if (clip != nullptr && (clip->width <= 0.0f || clip->height <= 0.0f)) return;
    const glm::vec4 rect(r.x, r.y, r.width, r.height);
    if (auto* image = dynamic_cast<Image*>(&graphic)) {
      const std::shared_ptr<Sprite>& sprite = image->picture();
      if (image->imageType == ImageType::Filled) {
        drawing.drawSpritePart(sprite ? sprite : plain, rect, image->color, image->shownPart());
      } else if (image->imageType == ImageType::Sliced) {
        // Reference units to screen pixels: the layout's unit at this graphic (its height's, so
        // a bar scaled along x keeps round ends).
        const float unit = RectTransform::layoutOf(graphic.gameObject()).unit.y;
        drawing.drawSpriteSliced(sprite ? sprite : plain, rect, image->color, image->sliceBorder,
                                 image->sliceScale * unit);
      } else {
        drawing.drawSpriteRect(sprite ? sprite : plain, rect, image->color);
      }
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
      if (text->text.empty()) return;
      const float unit = RectTransform::layoutOf(graphic.gameObject()).unit.y;
      const float scale = drawing.pixelScale();
      const int pixels = std::max(1, static_cast<int>(std::lround(text->fontSize * unit * scale)));
      const int anchor = std::clamp(static_cast<int>(text->alignment), 0, 8);
      const TextAlign align = static_cast<TextAlign>(anchor % 3);
      const TextKey key(text->text, pixels, text->color,
                        static_cast<int>(std::lround(r.width * scale)), align);
      SDL_Texture* texture = TextCache::shared().texture(key, drawing.sdlRenderer());
      const TextCache::Entry& entry = TextCache::shared().get(key);
      if (texture == nullptr || entry.surface == nullptr) return;
      // Columns are left, centre, right; rows upper, middle, lower.
      const glm::vec2 placement(0.5f * static_cast<float>(anchor % 3),
                                1.0f - 0.5f * static_cast<float>(anchor / 3));
      drawing.drawTextRect(texture, entry.serial, glm::vec2(entry.surface->w, entry.surface->h),
                           rect, placement, text->color);
    }
  });
  if (clipped) drawing.clipTo(nullptr);
}

}  // namespace tess
