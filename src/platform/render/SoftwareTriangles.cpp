#include "platform/render/SoftwareTriangles.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tess {
namespace {

// Vertex positions as SDL's filler holds them: whole pixels, doubled (one bit for the pixel
// centres).
struct Point {
  int x, y;
};

Point target(const SDL_Vertex& v) {
  return {static_cast<int>(v.position.x) * 2, static_cast<int>(v.position.y) * 2};
}

int64_t cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
  return static_cast<int64_t>(b.x - a.x) * (cy - a.y) -
         static_cast<int64_t>(b.y - a.y) * (cx - a.x);
}

// Edges that hold their own pixels: a top edge, or a left one.
bool topLeft(const Point& a, const Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

enum class Mode { Copy, Modulated, Blend, Add };

// x / 255 for x below 65535 (a product of two channels), without a division.
constexpr Uint32 div255(Uint32 x) {
  return (x + 1 + (x >> 8)) >> 8;
}

// The same for two 16-bit fields of a word at once (0x00XX00YY times a channel).
constexpr Uint32 div255Pair(Uint32 x) {
  return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// A texel tinted, faded and (where it blends) multiplied by its alpha, in SDL's integer steps.
struct Shaded {
  Uint32 a, r, g, b;
};

template <Mode M>
Shaded shade(Uint32 texel, const SDL_Color& tint, bool tinted, bool faded) {
  Shaded s{texel >> 24, (texel >> 16) & 0xFF, (texel >> 8) & 0xFF, texel & 0xFF};
  if (tinted) {
    s.r = div255(s.r * tint.r);
    s.g = div255(s.g * tint.g);
    s.b = div255(s.b * tint.b);
  }
  if (faded) s.a = div255(s.a * tint.a);
  if constexpr (M == Mode::Blend || M == Mode::Add) {
    if (s.a < 255) {
      s.r = div255(s.r * s.a);
      s.g = div255(s.g * s.a);
      s.b = div255(s.b * s.a);
    }
  }
  return s;
}

// A shaded texel over one target pixel.
template <Mode M>
Uint32 over(const Shaded& s, Uint32 under) {
  if constexpr (M == Mode::Modulated) {
    return s.a << 24 | s.r << 16 | s.g << 8 | s.b;
  } else {
    if constexpr (M == Mode::Blend) {
      // Red with blue and alpha with green, a multiply for each pair. A shaded channel is at
      // most its alpha (or nothing of the pixel is left), so the sums never carry.
      const Uint32 left = 255 - s.a;
      const Uint32 rb = div255Pair((under & 0x00FF00FFu) * left);
      const Uint32 ag = div255Pair(((under >> 8) & 0x00FF00FFu) * left);
      return (s.a << 24 | s.r << 16 | s.g << 8 | s.b) + (ag << 8 | rb);
    } else {
      const Uint32 da = under >> 24;
      const Uint32 dr = std::min<Uint32>(255, s.r + ((under >> 16) & 0xFF));
      const Uint32 dg = std::min<Uint32>(255, s.g + ((under >> 8) & 0xFF));
      const Uint32 db = std::min<Uint32>(255, s.b + (under & 0xFF));
      return da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

// A texel coordinate along a row: floor(n / area) for n = n0 + x * step, kept as a quotient and
// a remainder, so that moving a pixel costs two additions.
struct Stepper {
  int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
  Stepper(int64_t n0, int64_t step, int64_t a) : area(a) {
    q = floorDiv(n0, a);
    r = n0 - q * a;
    dq = floorDiv(step, a);
    dr = step - dq * a;
  }
  void next() {
    q += dq;
    r += dr;
    if (r >= area) {
      r -= area;
      ++q;
    }
  }
};

struct Triangle {
  Point d[3];
  Point s[3];
  SDL_Color colour;
};

template <Mode M>
void fillTriangle(const Triangle& t, const SDL_Surface* source, Uint32* pixels, int pitch,
                  const SDL_Rect& region, const SDL_Rect& clip) {
  const Point &d0 = t.d[0], &d1 = t.d[1], &d2 = t.d[2];
  int64_t area = cross(d0, d1, d2.x, d2.y);
  if (area == 0) return;
  const bool clockwise = area > 0;
  area = area < 0 ? -area : area;
  // The triangle's box of whole pixels, cut to the clip and to the pixels held.
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
  box = intersect(intersect(box, clip), region);
  if (box.w <= 0 || box.h <= 0) return;
  // Texel points reach at most the picture's last texel.
  Point s[3] = {t.s[0], t.s[1], t.s[2]};
  const int sMaxX = std::max({s[0].x, s[1].x, s[2].x}), sMinX = std::min({s[0].x, s[1].x, s[2].x});
  const int sMaxY = std::max({s[0].y, s[1].y, s[2].y}), sMinY = std::min({s[0].y, s[1].y, s[2].y});
  for (Point& p : s) {
    if (sMaxX > sMinX && p.x == sMaxX) --p.x;
    if (sMaxY > sMinY && p.y == sMaxY) --p.y;
  }
  // Edge functions at the first pixel's centre and their steps a pixel right and a row down.
  const int64_t sign = clockwise ? 1 : -1;
  const int64_t cx = static_cast<int64_t>(box.x) * 2 + 1, cy = static_cast<int64_t>(box.y) * 2 + 1;
  int64_t row[3] = {sign * cross(d1, d2, cx, cy), sign * cross(d2, d0, cx, cy),
                    sign * cross(d0, d1, cx, cy)};
  const int64_t right[3] = {sign * 2 * (d1.y - d2.y), sign * 2 * (d2.y - d0.y),
                            sign * 2 * (d0.y - d1.y)};
  const int64_t down[3] = {sign * 2 * (d2.x - d1.x), sign * 2 * (d0.x - d2.x),
                           sign * 2 * (d1.x - d0.x)};
  const int64_t bias[3] = {topLeft(d1, d2, clockwise) ? 0 : -1, topLeft(d2, d0, clockwise) ? 0 : -1,
                           topLeft(d0, d1, clockwise) ? 0 : -1};
  // Texel = (w0 * (s0 - s2) + w1 * (s1 - s2) + s2 * area) / area.
  const int64_t ax = s[0].x - s[2].x, bx = s[1].x - s[2].x, ay = s[0].y - s[2].y,
                by = s[1].y - s[2].y;
  const int64_t stepX = right[0] * ax + right[1] * bx, stepY = right[0] * ay + right[1] * by;
  // A texel inside the triangle mixes its three points, so with every point on the picture
  // (and remainders that fit 32 bits) no texel needs to be kept on it.
  bool within = area < (int64_t{1} << 29);
  for (const Point& p : s)
    within = within && p.x >= 0 && p.y >= 0 && p.x < source->w && p.y < source->h;
  const bool tinted = t.colour.r != 255 || t.colour.g != 255 || t.colour.b != 255;
  const bool faded = t.colour.a != 255;
  const auto* texels = static_cast<const Uint8*>(source->pixels);
  const int lastX = source->w - 1, lastY = source->h - 1;
  for (int y = 0; y < box.h; ++y, row[0] += down[0], row[1] += down[1], row[2] += down[2]) {
    // The pixels of this row inside all three edges: w + bias + x * step >= 0 for each.
    int64_t lo = 0, hi = box.w - 1;
    for (int e = 0; e < 3 && lo <= hi; ++e) {
      const int64_t w = row[e] + bias[e];
      if (right[e] > 0)
        lo = std::max(lo, -floorDiv(w, right[e]));  // ceil(-w / step)
      else if (right[e] < 0)
        hi = std::min(hi, floorDiv(w, -right[e]));
      else if (w < 0)
        hi = -1;
    }
    if (lo > hi) continue;
    const int64_t w0 = row[0] + lo * right[0], w1 = row[1] + lo * right[1];
    Stepper u(w0 * ax + w1 * bx + s[2].x * area, stepX, area);
    Stepper v(w0 * ay + w1 * by + s[2].y * area, stepY, area);
    Uint32* out = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) +
                                            static_cast<ptrdiff_t>(box.y + y - region.y) * pitch) +
                  (box.x - region.x);
    // Neighbouring pixels mostly show the same texel (a picture's inside, its clear margin):
    // it is shaded once for the run.
    Uint32 last = 0;
    Shaded shaded = shade<M>(last, t.colour, tinted, faded);
    auto put = [&](int64_t x, Uint32 texel) {
      if constexpr (M == Mode::Copy) {
        out[x] = texel;
      } else {
        if (texel != last) {
          last = texel;
          shaded = shade<M>(texel, t.colour, tinted, faded);
        }
        if constexpr (M == Mode::Blend || M == Mode::Add) {
          // A clear texel leaves the pixel as it was (alpha included).
          if (shaded.a == 0) return;
        }
        if constexpr (M == Mode::Blend) {
          // An opaque one covers it.
          if (shaded.a == 255) {
            out[x] = 0xFF000000u | shaded.r << 16 | shaded.g << 8 | shaded.b;
            return;
          }
        }
        out[x] = over<M>(shaded, out[x]);
      }
    };
    if (within) {
      // Every texel point lies inside the picture, so the texel's place steps by itself: a
      // texel right or a row down whenever a remainder passes the area.
      const int32_t area32 = static_cast<int32_t>(area);
      int32_t ru = static_cast<int32_t>(u.r), rv = static_cast<int32_t>(v.r);
      const int32_t dru = static_cast<int32_t>(u.dr), drv = static_cast<int32_t>(v.dr);
      const ptrdiff_t rowPitch = source->pitch;
      const ptrdiff_t step =
          static_cast<ptrdiff_t>(u.dq) * 4 + static_cast<ptrdiff_t>(v.dq) * rowPitch;
      ptrdiff_t at = static_cast<ptrdiff_t>(v.q) * rowPitch + static_cast<ptrdiff_t>(u.q) * 4;
      for (int64_t x = lo; x <= hi; ++x) {
        put(x, *reinterpret_cast<const Uint32*>(texels + at));
        at += step;
        ru += dru;
        if (ru >= area32) {
          ru -= area32;
          at += 4;
        }
        rv += drv;
        if (rv >= area32) {
          rv -= area32;
          at += rowPitch;
        }
      }
      continue;
    }
    for (int64_t x = lo; x <= hi; ++x, u.next(), v.next()) {
      const int tx = static_cast<int>(std::clamp<int64_t>(u.q, 0, lastX));
      const int ty = static_cast<int>(std::clamp<int64_t>(v.q, 0, lastY));
      put(x, *reinterpret_cast<const Uint32*>(texels + static_cast<ptrdiff_t>(ty) * source->pitch +
                                              static_cast<ptrdiff_t>(tx) * 4));
    }
  }
}

// The triangles as SDL's filler would take them; false where it would draw them otherwise.
bool prepare(const SDL_Vertex* vertices, const int* indices, int count, const SDL_Surface* source,
             SDL_BlendMode blend, Triangle* out) {
  if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD)
    return false;
  if (source == nullptr || source->format->format != SDL_PIXELFORMAT_ARGB8888 || source->w <= 0 ||
      source->h <= 0 || count % 3 != 0)
    return false;
  constexpr int64_t kIntMax = std::numeric_limits<int>::max();
  for (int i = 0; i < count; i += 3) {
    Triangle& t = out[i / 3];
    for (int c = 0; c < 3; ++c) {
      const SDL_Vertex& v = vertices[indices[i + c]];
      t.d[c] = target(v);
      t.s[c] = {static_cast<int>(v.tex_coord.x * static_cast<float>(source->w)),
                static_cast<int>(v.tex_coord.y * static_cast<float>(source->h))};
      if (!sameColour(v.color, vertices[indices[i]].color)) return false;
    }
    t.colour = vertices[indices[i]].color;
    // SDL multiplies a texel coordinate by the doubled area in an int.
    int64_t area = cross(t.d[0], t.d[1], t.d[2].x, t.d[2].y);
    area = area < 0 ? -area : area;
    const int64_t far = std::max(source->w, source->h);
    if (area > kIntMax / std::max<int64_t>(far, 1)) return false;
  }
  return true;
}

// SDL's software renderer draws two triangles in a row that share two vertices and make a
// rectangle with upright sides as one copy of their texture points' box (a cut polygon that
// holds a corner of the target can have such a pair): such triangles are left to SDL.
bool drawnAsCopy(const SDL_Vertex* vertices, const int* indices, int count) {
  auto at = [&](int k) { return vertices[k].position; };
  const int* prev = nullptr;
  for (int i = 0; i < count; i += 3) {
    const int* tri = indices + i;
    if (prev == nullptr) {
      prev = tri;
      continue;
    }
    int shared = 0;
    for (int j = 0; j < 3; ++j)
      if (prev[j] == tri[0] || prev[j] == tri[1] || prev[j] == tri[2]) ++shared;
    if (shared == 2) {
      const SDL_FPoint p0 = at(tri[0]), p1 = at(tri[1]), p2 = at(tri[2]);
      // The top-left and bottom-right corners as SDL picks them, then the other two.
      int a = 0, b = 0;
      if (p0.x <= p1.x && p0.y <= p1.y)
        a = (p0.x <= p2.x && p0.y <= p2.y) ? tri[0] : tri[2];
      else
        a = (p1.x <= p2.x && p1.y <= p2.y) ? tri[1] : tri[2];
      if (p0.x >= p1.x && p0.y >= p1.y)
        b = (p0.x >= p2.x && p0.y >= p2.y) ? tri[0] : tri[2];
      else
        b = (p1.x >= p2.x && p1.y >= p2.y) ? tri[1] : tri[2];
      auto other = [a, b](const int* t) {
        return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2];
      };
      const SDL_FPoint pa = at(a), pb = at(b);
      auto square = [&](const SDL_FPoint& c) {
        return (pa.x == c.x && pb.y == c.y) || (pa.y == c.y && pb.x == c.x);
      };
      if (square(at(other(tri))) && square(at(other(prev)))) return true;
    }
    prev = tri;
  }
  return false;
}

}  // namespace

SDL_Rect SoftwareTriangles::box(const SDL_Vertex* vertices, const int* indices, int count) {
  if (count <= 0) return SDL_Rect{};
  int x0 = std::numeric_limits<int>::max(), y0 = x0;
  int x1 = std::numeric_limits<int>::min(), y1 = x1;
  for (int i = 0; i < count; ++i) {
    const Point p = target(vertices[indices[i]]);
    x0 = std::min(x0, p.x / 2);
    y0 = std::min(y0, p.y / 2);
    x1 = std::max(x1, p.x / 2);
    y1 = std::max(y1, p.y / 2);
  }
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool SoftwareTriangles::fill(const SDL_Vertex* vertices, const int* indices, int count,
                             const SDL_Surface* source, SDL_BlendMode blend, Uint32* target,
                             int pitch, const SDL_Rect& region, const SDL_Rect& clip) {
  // SDL draws nothing of triangles whose texture points leave the picture.
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint& uv = vertices[indices[i]].tex_coord;
    if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) return true;
  }
  if (drawnAsCopy(vertices, indices, count)) return false;
  static thread_local std::vector<Triangle> triangles;
  triangles.resize(static_cast<size_t>(count / 3));
  if (!prepare(vertices, indices, count, source, blend, triangles.data())) return false;
  for (const Triangle& t : triangles) {
    const bool tinted = !sameColour(t.colour, SDL_Color{255, 255, 255, 255});
    switch (blend) {
      case SDL_BLENDMODE_BLEND:
        fillTriangle<Mode::Blend>(t, source, target, pitch, region, clip);
        break;
      case SDL_BLENDMODE_ADD:
        fillTriangle<Mode::Add>(t, source, target, pitch, region, clip);
        break;
      default:
        if (tinted)
          fillTriangle<Mode::Modulated>(t, source, target, pitch, region, clip);
        else
          fillTriangle<Mode::Copy>(t, source, target, pitch, region, clip);
        break;
    }
  }
  return true;
}

bool SoftwareTriangles::draw(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* pixels,
                             const SDL_Vertex* vertices, const int* indices, int count,
                             SDL_BlendMode blend) {
  if (renderer == nullptr || texture == nullptr || pixels == nullptr || count < 3) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
    return false;
  Uint32 format = 0;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, &format, nullptr, &tw, &th);
  if (format != SDL_PIXELFORMAT_ARGB8888 || tw != pixels->w || th != pixels->h) return false;
  // Pixels read back and copied out unchanged: only where the target holds 8-bit channels.
  SDL_Texture* drawnOn = SDL_GetRenderTarget(renderer);
  Uint32 targetFormat = 0;
  if (drawnOn != nullptr)
    SDL_QueryTexture(drawnOn, &targetFormat, nullptr, nullptr, nullptr);
  else if (SDL_Window* window = SDL_RenderGetWindow(renderer))
    targetFormat = SDL_GetWindowPixelFormat(window);
  if (targetFormat != SDL_PIXELFORMAT_ARGB8888 && targetFormat != SDL_PIXELFORMAT_RGB888)
    return false;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  if (sx != 1.0f || sy != 1.0f || viewport.x != 0 || viewport.y != 0) return false;
  SDL_Rect clip{0, 0, viewport.w, viewport.h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect set;
    SDL_RenderGetClipRect(renderer, &set);
    clip = intersect(clip, set);
  }
  SDL_Rect region = box(vertices, indices, count);
  region = intersect(region, clip);
  if (region.w <= 0 || region.h <= 0) {
    drawn_ += count / 3;
    return true;
  }
  if (renderer_ != renderer) release();
  if (scratch_ == nullptr || scratchW_ < region.w || scratchH_ < region.h) {
    if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
    scratchW_ = std::max(scratchW_, region.w);
    scratchH_ = std::max(scratchH_, region.h);
    scratch_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 scratchW_, scratchH_);
    if (scratch_ == nullptr) {
      scratchW_ = scratchH_ = 0;
      return false;
    }
    renderer_ = renderer;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  }
  const SDL_Rect part{0, 0, region.w, region.h};
  void* held = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scratch_, &part, &held, &pitch) != 0) return false;
  const bool drawn =
      SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, held, pitch) == 0 &&
      fill(vertices, indices, count, pixels, blend, static_cast<Uint32*>(held), pitch, region,
           clip);
  SDL_UnlockTexture(scratch_);
  if (!drawn) return false;
  SDL_RenderCopy(renderer, scratch_, &part, &region);
  drawn_ += count / 3;
  return true;
}

void SoftwareTriangles::release() {
  if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratchW_ = scratchH_ = 0;
  renderer_ = nullptr;
}

}  // namespace tess
