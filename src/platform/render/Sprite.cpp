#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>

#include "platform/engine/Log.h"

namespace tess {
namespace {

// Takes over the surface it is given: the same pointer comes back when the format already fits,
// otherwise the source is freed and a converted copy returned. When the conversion fails the
// result is nullptr and the source is gone all the same, so a caller must go on with the result
// alone.
SDL_Surface* toArgb(SDL_Surface* surface) {
  if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// Whether a point of the unit square (0..1 on both axes, y up) is inside a shape. Each is a
// plain function object, so the sampling loop below is compiled once per shape with the test
// inlined (a shape is 16 tests a pixel).
struct InSquare {
  bool operator()(float, float) const { return true; }
};
struct InCircle {
  bool operator()(float x, float y) const {
    const float dx = x - 0.5f, dy = y - 0.5f;
    return dx * dx + dy * dy <= 0.25f;
  }
};
struct InRing {
  bool operator()(float x, float y) const {
    const float dx = x - 0.5f, dy = y - 0.5f, d = dx * dx + dy * dy;
    return d <= 0.25f && d >= 0.16f;
  }
};
struct InRoundRect {
  bool operator()(float x, float y) const {
    const float r = 0.2f;
    const float cx = std::clamp(x, r, 1.0f - r), cy = std::clamp(y, r, 1.0f - r);
    const float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
  }
};
// Point up: the apex at the top centre, the base along the bottom.
struct InTriangle {
  bool operator()(float x, float y) const { return y <= 1.0f - 2.0f * std::fabs(x - 0.5f); }
};

// White pixels whose alpha is the share of 4x4 samples inside the shape: soft edges.
template <class Inside>
void fillCoverage(SDL_Surface* surface, Inside inside) {
  const int pixels = surface->w;
  constexpr int samples = 4;  // per axis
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
      const auto alpha = static_cast<Uint32>(hits * 255 / (samples * samples));
      row[px] = (alpha << 24) | 0x00FFFFFFu;  // ARGB8888
    }
  }
}

// The number an attribute of the <svg> element holds, in pixels; false when it is missing or in
// another unit than pixels.
bool svgLength(const std::string& element, const std::string& name, double& value) {
  // The leading space keeps "width" from matching the end of "stroke-width".
  const std::string key = " " + name + "=";
  size_t at = element.find(key);
  if (at == std::string::npos) return false;
  at += key.size();
  if (at >= element.size() || (element[at] != '"' && element[at] != '\'')) return false;
  const size_t end = element.find(element[at], at + 1);
  if (end == std::string::npos) return false;
  const std::string text = element.substr(at + 1, end - at - 1);
  char* rest = nullptr;
  // strtod stops at the first character that isn't part of the number, so what is left is the
  // unit: "24px" gives 24 and "px", while "10mm" is turned down by the test below.
  value = std::strtod(text.c_str(), &rest);
  const std::string unit = rest != nullptr ? std::string(rest) : std::string();
  return rest != text.c_str() && (unit.empty() || unit == "px") && value > 0.0;
}

std::atomic<long> rasterCount{0};
std::atomic<uint64_t> nextSerial{1};

}  // namespace

bool svgDeclaredSize(const std::string& svg, int& width, int& height) {
  const size_t open = svg.find("<svg");
  if (open == std::string::npos) return false;
  const size_t close = svg.find('>', open);
  if (close == std::string::npos) return false;
  // Whitespace of any kind between attributes reads as one space.
  std::string element = svg.substr(open, close - open);
  std::replace_if(
      element.begin(), element.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; },
      ' ');
  double w = 0.0, h = 0.0;
  // Both lengths must be in pixels. If one is missing, the viewBox supplies both, so the two never
  // come from different sources.
  if (!svgLength(element, "width", w) || !svgLength(element, "height", h)) {
    // No size of its own: the viewBox's.
    const std::string key = " viewBox=";
    const size_t at = element.find(key);
    if (at == std::string::npos) return false;
    double x = 0.0, y = 0.0;
    // Starts one character past the key, behind the opening quote. The numbers may be parted by
    // spaces or commas: "0 0 24 16" gives 24 by 16, and the origin is read just to get past it.
    if (std::sscanf(element.c_str() + at + key.size() + 1, "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &x, &y,
                    &w, &h) != 4 ||
        w <= 0.0 || h <= 0.0)
      return false;
  }
  // Rounded up so that a fraction of a pixel still has room: 10.2 becomes 11.
  width = static_cast<int>(std::ceil(w));
  height = static_cast<int>(std::ceil(h));
  return width > 0 && height > 0;
}

// The size is read from surface_, not from the parameter, because toArgb() may have freed the
// surface passed in. After a failed conversion surface_ is null and the size stays 0 by 0.
Sprite::Sprite(SDL_Surface* surface) : surface_(toArgb(surface)), serial_(nextSerial++) {
  if (surface_ != nullptr) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
}

Sprite::Sprite(std::filesystem::path file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height), serial_(nextSerial++) {}

Sprite::~Sprite() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

long Sprite::rasterisations() {
  return rasterCount.load();
}

int Sprite::rasterWidth(float scale) const {
  if (!scalable()) return width_;
  int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
  // Never a raster larger than a renderer takes (nor gigabytes for a wrong declared size): a
  // larger one is drawn scaled up.
  if (width_ > 0 && height_ > 0) {
    const double fit = std::min(
        static_cast<double>(kLargestRaster) / width,
        static_cast<double>(kLargestRaster) * width_ / (static_cast<double>(height_) * width));
    if (fit < 1.0) width = std::max(1, static_cast<int>(width * fit));
  }
  return width;
}

SurfacePtr Sprite::rasterise(int pixelWidth, std::string* error) const {
  if (!scalable()) {
    if (surface_ == nullptr) return nullptr;
    // A copy, because the caller's SurfacePtr frees what it gets while the sprite keeps its own
    // surface.
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0));
  }
  // Counts attempts, so a file that fails to draw is counted too. The counter is atomic because
  // rasterise() also runs on worker threads.
  ++rasterCount;
  SDL_RWops* in = SDL_RWFromFile(file_.string().c_str(), "rb");
  // A height of 0 lets SDL2_image work it out from the width and the picture's proportions. The
  // call leaves the stream open, hence the close below.
  SDL_Surface* drawn =
      in != nullptr ? IMG_LoadSizedSVG_RW(in, std::max(1, pixelWidth), 0) : nullptr;
  if (in != nullptr) SDL_RWclose(in);
  if (drawn == nullptr) {
    if (error != nullptr)
      *error = "Sprite \"" + file_.string() + "\" couldn't be drawn: " + IMG_GetError();
    return nullptr;
  }
  return SurfacePtr(toArgb(drawn));
}

std::shared_ptr<Sprite> Sprite::loadFile(const std::filesystem::path& file) {
  if (file.extension() == ".svg") {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // The <svg> element opens the file, after at most a declaration and a comment or two.
    text.resize(4096);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail bit but not its bad bit, so the text
    // is cut to the bytes really read and bad() alone is tested. A file that can't be opened ends
    // up as empty text.
    text.resize(static_cast<size_t>(in.gcount()));
    int w = 0, h = 0;
    if (!in.bad() && svgDeclaredSize(text, w, h))
      return std::shared_ptr<Sprite>(new Sprite(file, w, h));
    if (!in.bad() && !text.empty()) {
      // A size in other units: SDL2_image knows them; ask it once.
      if (SDL_Surface* probe = IMG_Load(file.string().c_str())) {
        // Just the probe's size is kept; its pixels are freed and the sprite stays scalable, as
        // its path is set.
        auto sprite = std::shared_ptr<Sprite>(new Sprite(file, probe->w, probe->h));
        SDL_FreeSurface(probe);
        return sprite;
      }
    }
    log("Sprite \"", file.string(), "\" couldn't be read: ",
        text.empty() ? "the file is empty or unreadable" : "it declares no picture size");
    return nullptr;
  }
  SDL_Surface* surface = IMG_Load(file.string().c_str());
  if (surface == nullptr) {
    log("Sprite \"", file.string(), "\" couldn't be read: ", IMG_GetError());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(surface);
  // The decoded surface wasn't null, so a null here means the conversion to ARGB8888 failed.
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
  SDL_LockSurface(surface);
  switch (shape) {
    case Shape::Square:
      fillCoverage(surface, InSquare{});
      break;
    case Shape::Circle:
      fillCoverage(surface, InCircle{});
      break;
    case Shape::RoundRect:
      fillCoverage(surface, InRoundRect{});
      break;
    case Shape::Triangle:
      fillCoverage(surface, InTriangle{});
      break;
    case Shape::Ring:
      fillCoverage(surface, InRing{});
      break;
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
  // Made when a scene first names one: most scenes use none, and start-up needs none.
  for (const auto& [path, shape] : shapes) {
    Resources::registerBuiltin(
        std::type_index(typeid(Sprite)), path,
        std::function<std::shared_ptr<Resource>()>([shape = shape] { return makeShape(shape); }));
  }
}

}  // namespace tess
