// A picture the renderers draw: pixels loaded from a PNG or SVG file (or made in code for the
// placeholder shapes), how many pixels make one world unit, and the pivot the picture hangs on.
// Sprites are found by path like any resource ("demo/Leaf"); the built-in white shapes
// "shapes/square", "shapes/circle", "shapes/roundrect", "shapes/triangle" and "shapes/ring" are
// tinted by the renderer's colour.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Resources.h"

struct SDL_Surface;

namespace tess {

class Sprite : public Resource {
 public:
  // Takes ownership of the surface (converted to ARGB8888, the format SDL's software renderer
  // blends fastest).
  explicit Sprite(SDL_Surface* surface);
  ~Sprite() override;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Reads a PNG or SVG file; nullptr (and one log line) when it cannot be read.
  static std::shared_ptr<Sprite> loadFile(const std::filesystem::path& file);

  enum class Shape { Square, Circle, RoundRect, Triangle, Ring };
  // A white shape one world unit across (`pixels` x `pixels`) with soft (anti-aliased) edges.
  static std::shared_ptr<Sprite> makeShape(Shape shape, int pixels = 128);
  // Registers the built-in shapes under "shapes/...".
  static void registerShapes();

  int width() const;
  int height() const;
  // The picture's size in world units at its pixels per unit.
  glm::vec2 size() const { return glm::vec2(width(), height()) / pixelsPerUnit; }

  float pixelsPerUnit = 100.0f;
  // The point the picture hangs on, as a share of its width and height from the bottom-left.
  glm::vec2 pivot{0.5f, 0.5f};

  SDL_Surface* surface() const { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace tess
