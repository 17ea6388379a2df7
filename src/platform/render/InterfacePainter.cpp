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
#include "platform/ui/ComfortOptions.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace tess {
namespace {

// The stronger highlight of the controls: a dark rim this many reference units wide around the
// control's picture, and the picture darkened by this much while a pointer holds it.
constexpr float RIM_UNITS = 7.0f;
const Color RIM_COLOR{0.16f, 0.1f, 0.07f, 0.95f};
constexpr float HELD_SHADE = 0.3f;

// The image is the picture of a control the player can work now, and is seen.
Selectable* highlightedControl(const Image& image) {
  Selectable* control = image.controlOfFace();
  if (control == nullptr || !control->IsInteractable()) return nullptr;
  // A clear picture that only catches the pointer (a whole-screen tap area) has no rim.
  return image.color.a > 0.05f ? control : nullptr;
}

// One image as it is drawn: simple, filled or sliced, in this colour.
void drawImage(RenderSystem& drawing, const Image& image, const std::shared_ptr<Sprite>& sprite,
               const glm::vec4& rect, const Color& color) {
  if (image.imageType == ImageType::Filled) {
    drawing.drawSpritePart(sprite, rect, color, image.shownPart());
  } else if (image.imageType == ImageType::Sliced) {
    // Reference units to screen pixels: the layout's unit at this graphic (its height's, so a
    // bar scaled along x keeps round ends).
    const float unit = RectTransform::layoutOf(image.gameObject()).unit.y;
    drawing.drawSpriteSliced(sprite, rect, color, image.sliceBorder, image.sliceScale * unit);
  } else {
    // A plain rectangle has no shape of its own to keep.
    const glm::vec2 picture =
        image.spriteName.empty()
            ? glm::vec2(0.0f)
            : glm::vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
    drawing.drawSpriteRect(sprite, image.drawnRect(rect, picture), color);
  }
}

}  // namespace

void paintInterface(RenderSystem& drawing) {
  const auto plain = Resources::Load<Sprite>("shapes/square");
  const ComfortOptions& comfort = ComfortOptions::current();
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
      std::shared_ptr<Sprite> sprite = image->picture();
      if (!sprite) sprite = plain;
      Selectable* control = comfort.strongHighlight ? highlightedControl(*image) : nullptr;
      if (control != nullptr) {
        // The rim: the control's own picture, darkened and a little larger, behind it.
        const float rim = RIM_UNITS * RectTransform::layoutOf(graphic.gameObject()).unit.y;
        Color shade = RIM_COLOR;
        shade.a *= image->color.a;
        drawImage(drawing, *image, sprite, rect + glm::vec4(-rim, -rim, 2.0f * rim, 2.0f * rim),
                  shade);
      }
      drawImage(drawing, *image, sprite, rect, image->color);
      if (control != nullptr && EventSystem::current().isHeld(control)) {
        drawImage(drawing, *image, sprite, rect, Color{0.0f, 0.0f, 0.0f, HELD_SHADE});
      }
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
      if (text->text.empty()) return;
      const float unit = RectTransform::layoutOf(graphic.gameObject()).unit.y;
      const float scale = drawing.pixelScale();
      const int wrap = static_cast<int>(std::lround(r.width * scale));
      int pixels = std::max(1, static_cast<int>(std::lround(text->fontSize * unit * scale)));
      if (comfort.largerText && !text->grownWithItsBox) {
        // Larger, as far as the label's rectangle has room for the wrapped lines.
        const int largest = static_cast<int>(std::lround(pixels * comfort.textScale()));
        pixels = TextCache::shared().fittedPixelSize(
            text->text, pixels, largest, wrap, static_cast<int>(std::lround(r.height * scale)));
      }
      const int anchor = std::clamp(static_cast<int>(text->alignment), 0, 8);
      const TextAlign align = static_cast<TextAlign>(anchor % 3);
      const TextKey key(text->text, pixels, text->color, wrap, align);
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
