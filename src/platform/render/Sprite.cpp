#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Log.h"

namespace tess {
namespace {

SDL_Surface* toArgb(SDL_Surface* surface) {
  if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// Coverage of a shape at a point of the unit square (0..1 on both axes, y up), 1 inside.
using ShapeTest = std::function<bool(float x, float y)>;

ShapeTest shapeTest(Sprite::Shape shape) {
  switch (shape) {
    case Sprite::Shape::Square:
      return [](float, float) { return true; };
    case Sprite::Shape::Circle:
      return [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        return dx * dx + dy * dy <= 0.25f;
      };
    case Sprite::Shape::Ring:
      return [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f, d = dx * dx + dy * dy;
        return d <= 0.25f && d >= 0.16f;
      };
    case Sprite::Shape::RoundRect:
      return [](float x, float y) {
        const float r = 0.2f;
        const float cx = std::clamp(x, r, 1.0f - r), cy = std::clamp(y, r, 1.0f - r);
        const float dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= r * r;
      };
    case Sprite::Shape::Triangle:
      // Point up: the apex at the top centre, the base along the bottom.
      return [](float x, float y) { return y <= 1.0f - 2.0f * std::fabs(x - 0.5f); };
  }
  return [](float, float) { return false; };
}

}  // namespace

Sprite::Sprite(SDL_Surface* surface) : surface_(toArgb(surface)) {}

Sprite::~Sprite() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

int Sprite::width() const {
  return surface_ != nullptr ? surface_->w : 0;
}
int Sprite::height() const {
  return surface_ != nullptr ? surface_->h : 0;
}

std::shared_ptr<Sprite> Sprite::loadFile(const std::filesystem::path& file) {
  SDL_Surface* surface = IMG_Load(file.string().c_str());
  if (surface == nullptr) {
    log("Sprite \"", file.string(), "\" couldn't be read: ", IMG_GetError());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(surface);
  if (sprite->surface() == nullptr) {
    log("Sprite \"", file.string(), "\" couldn't be converted: ", SDL_GetError());
    return nullptr;
  }
  return sprite;
}

std::shared_ptr<Sprite> Sprite::makeShape(Shape shape, int pixels) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  const ShapeTest inside = shapeTest(shape);
  constexpr int samples = 4;  // per axis: 16 samples a pixel give soft edges
  SDL_LockSurface(surface);
  for (int py = 0; py < pixels; ++py) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + py * surface->pitch);
    for (int px = 0; px < pixels; ++px) {
      int hits = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const float x = (px + (sx + 0.5f) / samples) / pixels;
          // Surface rows run top-down; the shapes are described with y up.
          const float y = 1.0f - (py + (sy + 0.5f) / samples) / pixels;
          if (inside(x, y)) ++hits;
        }
      }
      const auto alpha = static_cast<Uint8>(hits * 255 / (samples * samples));
      row[px] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
    }
  }
  SDL_UnlockSurface(surface);
  auto sprite = std::make_shared<Sprite>(surface);
  // One world unit across, whatever the pixel count.
  sprite->pixelsPerUnit = static_cast<float>(pixels);
  return sprite;
}

void Sprite::registerShapes() {
  const std::pair<const char*, Shape> shapes[] = {{"shapes/square", Shape::Square},
                                                  {"shapes/circle", Shape::Circle},
                                                  {"shapes/roundrect", Shape::RoundRect},
                                                  {"shapes/triangle", Shape::Triangle},
                                                  {"shapes/ring", Shape::Ring}};
  for (const auto& [path, shape] : shapes) {
    Resources::registerBuiltin(std::type_index(typeid(Sprite)), path, makeShape(shape));
  }
}

}  // namespace tess
