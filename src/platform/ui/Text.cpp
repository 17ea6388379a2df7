#include "platform/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/TextCache.h"
#include "platform/ui/ComfortOptions.h"

namespace tess {
namespace {

// The size a text is drawn at where it has room: larger with the larger-text option.
int roomySize(int fontSize) {
  return static_cast<int>(
      std::lround(static_cast<float>(fontSize) * ComfortOptions::current().textScale()));
}

}  // namespace

float Text::preferredHeight() const {
  if (text.empty()) return 0.0f;
  // Measured at the layout's own scale (one reference unit a pixel): the text is drawn at the
  // size it has on screen, and wraps the same way there.
  const RectLayout layout = RectTransform::layoutOf(gameObject());
  const float width = layout.unit.x != 0.0f ? layout.rect.width / layout.unit.x : 0.0f;
  const int anchor = static_cast<int>(alignment);
  const TextKey key(text, roomySize(fontSize), color, static_cast<int>(std::lround(width)),
                    static_cast<TextAlign>(anchor % 3));
  const TextCache::Entry& entry = TextCache::shared().get(key);
  return entry.surface != nullptr ? static_cast<float>(entry.lineCount) * lineHeight() : 0.0f;
}

float Text::lineHeight() const {
  TTF_Font* font = Fonts::get(roomySize(fontSize));
  return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

}  // namespace tess
