// A picture the renderers draw: an SVG or PNG file (or pixels made in code for the placeholder
// shapes), how many pixels make one world unit, and the pivot the picture hangs on. Sprites are
// found by path like any resource ("demo/Leaf"); the built-in white shapes "shapes/square",
// "shapes/circle", "shapes/roundrect", "shapes/triangle" and "shapes/ring" are tinted by the
// renderer's colour.
//
// Loading an SVG reads only its declared size: nothing is rasterised until the picture is drawn,
// and then at the size it is shown (SpriteRasters), so a headless run never pays for pictures it
// does not draw and a small window rasterises small pictures. A PNG is decoded when it is loaded.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Resources.h"

namespace tess {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Sprite : public Resource {
 public:
  // Pixels made in code: takes ownership of the surface (converted to ARGB8888, the format SDL's
  // software renderer blends fastest). Its raster at any size is these pixels.
  explicit Sprite(SDL_Surface* surface);
  ~Sprite() override;
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Reads a picture file: an SVG's declared size, a PNG's pixels. nullptr (and one log line) when
  // the file cannot be read or declares no size.
  static std::shared_ptr<Sprite> loadFile(const std::filesystem::path& file);

  enum class Shape { Square, Circle, RoundRect, Triangle, Ring };
  // A white shape one world unit across (`pixels` x `pixels`) with soft (anti-aliased) edges.
  static std::shared_ptr<Sprite> makeShape(Shape shape, int pixels = 128);
  // Registers the built-in shapes under "shapes/...", each made when first loaded.
  static void registerShapes();

  // The picture's own size in pixels (an SVG's declared size).
  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's size in world units at its pixels per unit.
  glm::vec2 size() const { return glm::vec2(width(), height()) / pixelsPerUnit; }

  // True for an SVG: it is drawn sharp at any size by rasterising it at that size.
  bool scalable() const { return !file_.empty(); }
  // The width to rasterise at so that the picture is `scale` output pixels per picture pixel
  // (its own width for a picture that does not scale), at most kLargestRaster either way.
  int rasterWidth(float scale) const;
  static constexpr int kLargestRaster = 8192;
  // The picture `pixelWidth` wide (its height follows the picture's shape) as a new ARGB8888
  // surface: an SVG drawn at that size, a picture that does not scale copied at its own size.
  // nullptr, with the reason in `error`, when the file can no longer be read. Safe on any thread
  // (it logs nothing: the log and its listeners belong to the main thread).
  SurfacePtr rasterise(int pixelWidth, std::string* error = nullptr) const;
  // The pixels of a picture that does not scale; nullptr for an SVG.
  SDL_Surface* surface() const { return surface_; }
  const std::filesystem::path& file() const { return file_; }
  // Told apart from every other sprite of the run, also one made later at the same address.
  uint64_t serial() const { return serial_; }

  // How many SVG rasterisations the process has made (each file and size once while it is used).
  static long rasterisations();

  float pixelsPerUnit = 100.0f;
  // The point the picture hangs on, as a share of its width and height from the bottom-left.
  glm::vec2 pivot{0.5f, 0.5f};

 private:
  Sprite(std::filesystem::path file, int width, int height);

  std::filesystem::path file_;  // the SVG; empty for pixels held in surface_
  int width_ = 0;
  int height_ = 0;
  SDL_Surface* surface_ = nullptr;
  uint64_t serial_ = 0;
};

// The size an SVG declares in pixels (its width and height, else its viewBox), rounded up as
// SDL2_image rasterises it; false when the text declares none.
bool svgDeclaredSize(const std::string& svg, int& width, int& height);

}  // namespace tess
