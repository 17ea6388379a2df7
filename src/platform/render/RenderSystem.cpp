#include "platform/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/InterfacePainter.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/ShownCopies.h"
#include "platform/render/SoftwareTriangles.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRasters.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"

namespace tess {
namespace {

SDL_Color toSdl(const Color& c) {
  auto channel = [](float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The view of a scene without a camera: orthographic, ten units high, centred on the origin.
glm::mat4 defaultViewProjection() {
  const float halfHeight = 5.0f;
  const float halfWidth = halfHeight * static_cast<float>(Screen::width()) /
                          static_cast<float>(std::max(Screen::height(), 1));
  const glm::mat4 projection =
      glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, 0.3f, 1000.0f);
  return projection * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 10.0f));
}

// One axis of a quad's texture mapping: the pieces of the quad (shares 0..1 of its side) and
// the texture coordinates at their ends. A scrolled texture repeats, so the quad is cut where the
// texture wraps; a flipped one runs backwards.
struct Span {
  float s0, s1, u0, u1;
};

int spans(bool flip, float offset, Span out[2]) {
  const float b = flip ? -1.0f : 1.0f;
  const float a = (flip ? 1.0f : 0.0f) + offset;
  auto g = [&](float s) { return a + b * s; };
  const float lo = std::min(g(0.0f), g(1.0f)), hi = std::max(g(0.0f), g(1.0f));
  const float k = std::floor(lo) + 1.0f;
  float cuts[3] = {0.0f, 1.0f, 1.0f};
  int pieces = 1;
  if (k > lo + 1e-6f && k < hi - 1e-6f) {
    cuts[1] = (k - a) / b;
    cuts[2] = 1.0f;
    pieces = 2;
  }
  for (int i = 0; i < pieces; ++i) {
    const float s0 = cuts[i], s1 = cuts[i + 1];
    const float base = std::floor(g((s0 + s1) * 0.5f));
    out[i] = {s0, s1, g(s0) - base, g(s1) - base};
  }
  return pieces;
}

// The part of the target drawn on: the viewport (the letterboxed screen, or a whole picture).
SDL_Rect targetArea(SDL_Renderer* renderer) {
  SDL_Rect area{0, 0, 0, 0};
  SDL_RenderGetViewport(renderer, &area);
  return area;
}

// A copy larger than the target (a sprite right in front of a perspective camera, a background
// that overhangs the screen) is cut to the part that lands on the target first: the software
// renderer scales a copy that overhangs its target through a surface as large as the whole
// copy, which for a sprite in front of the camera is gigabytes. The source is cut on whole
// texels and the destination follows that cut exactly, so the picture does not shift. With
// `overhang` the cut falls on a grid of texels reaching at most that many pixels past the target,
// so that a picture moving slowly across it is cut the same way for a while (a kept copy of the
// cut part then holds). False when nothing of the copy is on the target.
bool cutToTarget(const SDL_Rect& area, SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY,
                 float overhang = 0.0f) {
  const int tw = area.w, th = area.h;
  if (tw <= 0 || th <= 0) return true;
  if (dst.w <= static_cast<float>(tw) && dst.h <= static_cast<float>(th)) return true;
  // One axis: the source range [s, s + n) drawn over [d, d + len), flipped or not, cut to
  // [0, limit); false when it misses.
  auto cut = [overhang](int& s, int& n, float& d, float& len, float limit, bool flip) {
    const float lo = std::max(d, 0.0f), hi = std::min(d + len, limit);
    if (hi <= lo || len <= 0.0f) return false;
    const float perTexel = len / static_cast<float>(n);
    const int grid = std::max(1, static_cast<int>(overhang / perTexel));
    // Texels counted from the destination's start.
    int first = std::max(0, static_cast<int>(std::floor((lo - d) / perTexel)));
    int last = std::min(n, static_cast<int>(std::ceil((hi - d) / perTexel)));
    first -= first % grid;
    last = std::min(n, (last + grid - 1) / grid * grid);
    const int count = std::max(1, last - first);
    d += static_cast<float>(first) * perTexel;
    len = static_cast<float>(count) * perTexel;
    s += flip ? n - first - count : first;
    n = count;
    return true;
  };
  return cut(src.x, src.w, dst.x, dst.w, static_cast<float>(tw), flipX) &&
         cut(src.y, src.h, dst.y, dst.h, static_cast<float>(th), flipY);
}

// A corner of a triangle drawn as geometry: where it lands and the texture point it shows.
struct Corner {
  glm::vec2 xy, uv;
};

// Cuts a convex polygon to one side of a line x = limit (axis 0) or y = limit (axis 1), keeping
// what lies below it (`below`) or above it. Texture points are interpolated along the edges:
// a triangle's texture mapping is linear over the screen, so the cut shows what it showed.
int cutPolygon(const Corner* in, int n, Corner* out, int axis, float limit, bool below) {
  auto inside = [&](const Corner& c) { return below ? c.xy[axis] <= limit : c.xy[axis] >= limit; };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out[m++] = a;
    if (ia != ib) {
      const float t = (limit - a.xy[axis]) / (b.xy[axis] - a.xy[axis]);
      Corner c{a.xy + (b.xy - a.xy) * t, a.uv + (b.uv - a.uv) * t};
      c.xy[axis] = limit;
      out[m++] = c;
    }
  }
  return m;
}

// The triangle cut to the rectangle [lo, hi] (at most seven corners); 0 when none of it is in.
int cutTriangle(const Corner tri[3], const glm::vec2& lo, const glm::vec2& hi, Corner out[9]) {
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2& q = tri[i].xy;
    if (q.x < lo.x || q.y < lo.y || q.x > hi.x || q.y > hi.y) inside = false;
  }
  if (inside) {
    std::copy(tri, tri + 3, out);
    return 3;
  }
  Corner a[9], b[9];
  int n = cutPolygon(tri, 3, a, 0, lo.x, false);
  n = cutPolygon(a, n, b, 0, hi.x, true);
  n = cutPolygon(b, n, a, 1, lo.y, false);
  n = cutPolygon(a, n, out, 1, hi.y, true);
  return n >= 3 ? n : 0;
}

// SDL's software triangle filler keeps a texel coordinate times the triangle's area (in its own
// units: corners on half pixels, so eight times the area in pixels) in a 32-bit integer. A large
// triangle over a large picture overflows it, and the filler then reads rows far outside the
// picture. Such a triangle is drawn as k*k smaller ones that map the picture the same way; this
// is the k that keeps the product within half of the integer's range.
int softwareSplits(const Corner tri[3], int textureSide) {
  const glm::vec2 ab = tri[1].xy - tri[0].xy, ac = tri[2].xy - tri[0].xy;
  const double units =
      4.0 * std::fabs(static_cast<double>(ab.x) * ac.y - static_cast<double>(ab.y) * ac.x);
  const double product = units * static_cast<double>(std::max(textureSide, 1));
  constexpr double kRoom = 1u << 30;
  if (product <= kRoom) return 1;
  return std::min(64, static_cast<int>(std::ceil(std::sqrt(product / kRoom))));
}

// A point of an edge, n/k of the way from one end to the other, computed the same way from
// both triangles that share the edge, so that they meet without a seam.
Corner edgePoint(const Corner& a, const Corner& b, int n, int k) {
  const bool forward = a.xy.x < b.xy.x || (a.xy.x == b.xy.x && a.xy.y <= b.xy.y);
  const Corner& from = forward ? a : b;
  const Corner& to = forward ? b : a;
  const float t = static_cast<float>(forward ? n : k - n) / static_cast<float>(k);
  return Corner{from.xy + (to.xy - from.xy) * t, from.uv + (to.uv - from.uv) * t};
}

// The triangle as k*k triangles (k pieces along each edge), handed to `emit` one by one.
template <typename Emit>
void splitTriangle(const Corner tri[3], int k, Emit&& emit) {
  if (k <= 1) {
    emit(tri);
    return;
  }
  // The corner i steps along the first edge and j along the second.
  auto point = [&](int i, int j) {
    if (j == 0) return edgePoint(tri[0], tri[1], i, k);
    if (i == 0) return edgePoint(tri[0], tri[2], j, k);
    if (i + j == k) return edgePoint(tri[1], tri[2], j, k);
    const float fi = static_cast<float>(i) / static_cast<float>(k);
    const float fj = static_cast<float>(j) / static_cast<float>(k);
    return Corner{tri[0].xy + (tri[1].xy - tri[0].xy) * fi + (tri[2].xy - tri[0].xy) * fj,
                  tri[0].uv + (tri[1].uv - tri[0].uv) * fi + (tri[2].uv - tri[0].uv) * fj};
  };
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i + j < k; ++i) {
      const Corner up[3] = {point(i, j), point(i + 1, j), point(i, j + 1)};
      emit(up);
      if (i + j + 1 < k) {
        const Corner down[3] = {point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)};
        emit(down);
      }
    }
  }
}

// How far past the target (pixels) a kept copy of a picture cut to it may reach: 32 pixels, or
// for a magnified picture, whose texels are many pixels wide, its grid of texels at least ten
// texels (up to 128 pixels), or a scrolling one would be copied again every few frames (the
// flight's sky is magnified elevenfold).
constexpr float kCopyOverhang = 32.0f;
constexpr float kGridTexels = 10.0f, kMostOverhang = 128.0f;

// The pixel format SDL's software renderer draws the output in (the window's own picture, or
// the headless picture): a kept picture, or an opaque copy, in it is put on the output by a plain
// memory copy where another format is converted pixel by pixel.
Uint32 outputFormat(SDL_Renderer* renderer) {
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface != nullptr && surface->format->BytesPerPixel == 4) return surface->format->format;
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

// The most places a frame draws again over the kept picture; more, and it is drawn whole. Many
// small things moving at once (rain streaks) are still far fewer pixels than the screen.
constexpr size_t kMostRedrawnPlaces = 96;

bool softwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

namespace {

// A rectangle turned in the screen's plane, drawn in software: SDL's triangle filler pays two
// divisions for every pixel of it, so the picture turned is kept, a copy for each step of angle
// (one that moves its farthest corner by at most a pixel), and blended as a plain copy from then
// on; a swaying balloon passes the same steps again and again. The angle is taken on its step and
// the quad's centre on whole pixels whether the copy is kept yet or not, so that the first frames
// and the later ones show the same pixels (to the blending's rounding). False when the turned
// picture would be larger than the target (drawn as geometry cut to it).
bool drawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const glm::vec2 p[4], bool flipX,
                bool flipY, const SDL_Color& color, SDL_BlendMode blend, ShownCopies& copies,
                uint64_t picture, SoftwareTriangles* triangles,
                const std::function<SDL_Surface*()>* pixels) {
  const SDL_Rect area = targetArea(renderer);
  const glm::vec2 across = p[1] - p[0], up = p[3] - p[0];
  const float len = glm::length(across), upLen = glm::length(up);
  // Screen y runs down: an upright quad has `up` pointing to smaller y; otherwise it is mirrored.
  const bool mirrored = across.x * up.y - across.y * up.x > 0.0f;
  const float step = 1.0f / std::max(len, upLen);
  const int k = static_cast<int>(std::lround(std::atan2(across.y, across.x) / step));
  const float angle = static_cast<float>(k) * step;
  ShownCopies::Turn turn{k, static_cast<int>(std::lround(len * 4.0f)),
                         static_cast<int>(std::lround(upLen * 4.0f)),
                         (flipX ? 1 : 0) | (flipY ? 2 : 0) | (mirrored ? 4 : 0)};
  const glm::vec2 dir(std::cos(angle), std::sin(angle));
  const glm::vec2 a = dir * (static_cast<float>(turn.length) * 0.25f);
  const glm::vec2 u = (mirrored ? glm::vec2(-dir.y, dir.x) : glm::vec2(dir.y, -dir.x)) *
                      (static_cast<float>(turn.height) * 0.25f);
  // A pixel of margin around the turned rectangle's box.
  const int w = static_cast<int>(std::ceil(std::fabs(a.x) + std::fabs(u.x))) + 2;
  const int h = static_cast<int>(std::ceil(std::fabs(a.y) + std::fabs(u.y))) + 2;
  if (w > area.w || h > area.h) return false;
  const glm::vec2 half(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
  // The corners about the copy's centre, in the quad's order.
  const glm::vec2 corner[4] = {half - (a + u) * 0.5f, half + (a - u) * 0.5f, half + (a + u) * 0.5f,
                               half - (a - u) * 0.5f};
  const glm::vec2 centre = (p[0] + p[2]) * 0.5f;
  const glm::vec2 at(std::round(centre.x - half.x), std::round(centre.y - half.y));
  const SDL_BlendMode shown = blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : blend;
  SDL_Texture* copy = copies.turned(renderer, texture, picture, turn, w, h, [&] {
    // Our filler makes the copy too: SDL's divides twice at every pixel of it.
    drawQuad(renderer, texture, corner, flipX, flipY, glm::vec2(0.0f),
             SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_NONE, nullptr, 0, nullptr, triangles,
             pixels);
  });
  if (copy == nullptr) {
    glm::vec2 placed[4];
    for (int i = 0; i < 4; ++i) placed[i] = corner[i] + at;
    drawQuad(renderer, texture, placed, flipX, flipY, glm::vec2(0.0f), color, blend, nullptr, 0,
             nullptr, triangles, pixels);
    return true;
  }
  SDL_SetTextureBlendMode(copy, shown);
  SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(copy, color.a);
  const SDL_Rect dst{static_cast<int>(at.x), static_cast<int>(at.y), w, h};
  SDL_RenderCopy(renderer, copy, nullptr, &dst);
  return true;
}

}  // namespace

void drawCopy(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Rect src, SDL_FRect dst,
              SDL_RendererFlip flip, ShownCopies* copies, uint64_t picture) {
  const SDL_Rect area = targetArea(renderer);
  // A kept copy may overhang the target a little: drawn unscaled, SDL cuts it at no cost.
  float overhang = copies != nullptr ? kCopyOverhang : 0.0f;
  if (copies != nullptr && src.w > 0 && src.h > 0) {
    const float perTexel =
        std::max(dst.w / static_cast<float>(src.w), dst.h / static_cast<float>(src.h));
    overhang = std::clamp(kGridTexels * perTexel, kCopyOverhang, kMostOverhang);
  }
  if (!cutToTarget(area, src, dst, (flip & SDL_FLIP_HORIZONTAL) != 0,
                   (flip & SDL_FLIP_VERTICAL) != 0, overhang))
    return;
  // SDL's software renderer places a copy on whole pixels, cutting the fractions off.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  const float room = 2.0f * overhang + 2.0f;
  if (copies != nullptr && (w != src.w || h != src.h || flip != SDL_FLIP_NONE) &&
      static_cast<float>(w) <= static_cast<float>(area.w) + room &&
      static_cast<float>(h) <= static_cast<float>(area.h) + room) {
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // An opaque picture's copy is in the output's format: a plain memory copy.
    const Uint32 format =
        blend == SDL_BLENDMODE_NONE ? outputFormat(renderer) : Uint32{SDL_PIXELFORMAT_ARGB8888};
    SDL_Texture* copy = copies->copy(renderer, texture, picture, src, flip, w, h, format);
    if (copy != nullptr) {
      SDL_SetTextureBlendMode(copy, blend);
      SDL_SetTextureColorMod(copy, r, g, b);
      SDL_SetTextureAlphaMod(copy, a);
      const SDL_FRect at{std::trunc(dst.x), std::trunc(dst.y), static_cast<float>(w),
                         static_cast<float>(h)};
      SDL_RenderCopyF(renderer, copy, nullptr, &at);
      return;
    }
    // Making a copy set the texture's own modes aside.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
  }
  // The software renderer's plain copy is much faster than its mirroring one.
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer, texture, &src, &dst);
  else
    SDL_RenderCopyExF(renderer, texture, &src, &dst, 0.0, nullptr, flip);
}

void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const glm::vec2 p[4], bool flipX,
              bool flipY, const glm::vec2& offset, const SDL_Color& color, SDL_BlendMode blend,
              ShownCopies* copies, uint64_t picture, const SDL_Color* fill,
              SoftwareTriangles* triangles, const std::function<SDL_Surface*()>* pixels) {
  const SDL_Rect area = targetArea(renderer);
  // A pixel beyond the target on each side, so that no edge is drawn differently.
  const glm::vec2 lo(-1.0f),
      hi(static_cast<float>(area.w) + 1.0f, static_cast<float>(area.h) + 1.0f);
  glm::vec2 low = p[0], high = p[0];
  for (int i = 1; i < 4; ++i) {
    low = glm::min(low, p[i]);
    high = glm::max(high, p[i]);
  }
  if (area.w > 0 && area.h > 0 && (high.x < lo.x || high.y < lo.y || low.x > hi.x || low.y > hi.y))
    return;  // nothing of it is on the target
  const bool within = low.x >= lo.x && low.y >= lo.y && high.x <= hi.x && high.y <= hi.y;
  SDL_SetTextureBlendMode(texture, blend);
  const bool axisAligned = std::fabs(p[0].y - p[1].y) < 0.01f &&
                           std::fabs(p[3].y - p[2].y) < 0.01f &&
                           std::fabs(p[0].x - p[3].x) < 0.01f &&
                           std::fabs(p[1].x - p[2].x) < 0.01f && p[1].x > p[0].x && p[0].y > p[3].y;
  Span xs[2], ys[2];
  const int nx = spans(flipX, offset.x, xs);
  const int ny = spans(flipY, offset.y, ys);
  // A rectangle turned in the screen's plane (a sprite spinning about z): one rotated copy where
  // a graphics device draws it; SDL's software renderer would build two temporary surfaces for
  // it every frame (scaled, then rotated), so there, and for a copy that overhangs the target,
  // it is drawn as geometry cut to the target.
  const glm::vec2 across = p[1] - p[0], up = p[3] - p[0];
  const float len = glm::length(across), upLen = glm::length(up);
  const bool rectangle = len > 0.0f && upLen > 0.0f &&
                         std::fabs(glm::dot(across, up)) < 0.001f * len * upLen &&
                         glm::length(p[2] - (p[1] + up)) < 0.01f * (len + upLen);
  if (!axisAligned && rectangle && nx == 1 && ny == 1 && within && !softwareRenderer(renderer)) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // Screen y runs down: an upright quad has `up` pointing to smaller y; otherwise it is
    // mirrored, which is a vertical flip.
    const bool mirrored = across.x * up.y - across.y * up.x > 0.0f;
    const glm::vec2 centre = (p[0] + p[2]) * 0.5f;
    const SDL_FRect dst{centre.x - len * 0.5f, centre.y - upLen * 0.5f, len, upLen};
    const double angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    const int flip =
        (flipX ? SDL_FLIP_HORIZONTAL : 0) | ((flipY != mirrored) ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (axisAligned) {
    // A quad facing the screen upright (any orthographic sprite, and perspective ones that face
    // the camera): scaled copies, one for each piece of a scrolled texture. Flips are in the
    // pieces' texture coordinates.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float width = p[1].x - p[0].x, height = p[0].y - p[3].y;
    const int cw = static_cast<int>(std::lround(width)), ch = static_cast<int>(std::lround(height));
    if (copies != nullptr && (nx > 1 || ny > 1) && cw > 0 && ch > 0 && cw <= area.w &&
        ch <= area.h) {
      // A scrolled picture: its pieces are parts of one copy of the whole picture kept at the
      // quad's size (mirrored as the quad is), so scrolling asks for no new copy.
      const SDL_Rect whole{0, 0, tw, th};
      const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
      SDL_SetTextureBlendMode(texture, blend);
      SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(texture, color.a);
      if (SDL_Texture* copy = copies->copy(renderer, texture, picture, whole,
                                           static_cast<SDL_RendererFlip>(flip), cw, ch)) {
        SDL_SetTextureBlendMode(copy, blend);
        SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(copy, color.a);
        const int left = static_cast<int>(std::lround(p[0].x));
        const int top = static_cast<int>(std::lround(p[0].y)) - ch;
        for (int j = 0; j < ny; ++j) {
          for (int i = 0; i < nx; ++i) {
            const Span& x = xs[i];
            const Span& y = ys[j];
            // Where the piece starts in the mirrored copy (shares from its left and its top).
            const float cx = flipX ? 1.0f - x.u0 : x.u0;
            const float cy = flipY ? std::min(y.u0, y.u1) : 1.0f - std::max(y.u0, y.u1);
            const int x0 = static_cast<int>(std::lround(x.s0 * static_cast<float>(cw)));
            const int x1 = static_cast<int>(std::lround(x.s1 * static_cast<float>(cw)));
            const int y0 = static_cast<int>(std::lround((1.0f - y.s1) * static_cast<float>(ch)));
            const int y1 = static_cast<int>(std::lround((1.0f - y.s0) * static_cast<float>(ch)));
            SDL_Rect src{static_cast<int>(std::lround(cx * static_cast<float>(cw))),
                         static_cast<int>(std::lround(cy * static_cast<float>(ch))), x1 - x0,
                         y1 - y0};
            src.x = std::clamp(src.x, 0, cw - src.w);
            src.y = std::clamp(src.y, 0, ch - src.h);
            if (src.w <= 0 || src.h <= 0) continue;
            const SDL_FRect dst{static_cast<float>(left + x0), static_cast<float>(top + y0),
                                static_cast<float>(src.w), static_cast<float>(src.h)};
            SDL_RenderCopyF(renderer, copy, &src, &dst);
          }
        }
        return;
      }
    }
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        const Span& x = xs[i];
        const Span& y = ys[j];
        SDL_FRect dst{p[0].x + x.s0 * width, p[0].y - y.s1 * height, (x.s1 - x.s0) * width,
                      (y.s1 - y.s0) * height};
        // Texture rows run top-down; y runs up.
        const float u0 = std::min(x.u0, x.u1), u1 = std::max(x.u0, x.u1);
        const float v0 = 1.0f - std::max(y.u0, y.u1), v1 = 1.0f - std::min(y.u0, y.u1);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     0, 0};
        src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
        const float near = std::max(1.5f, 0.03f * static_cast<float>(std::max(src.w, src.h)));
        if (std::fabs(dst.w - static_cast<float>(src.w)) < near &&
            std::fabs(dst.h - static_cast<float>(src.h)) < near) {
          // About the picture's own size (text rendered at its size on screen, whose hinted
          // width differs a little; sprites drawn at theirs): an unscaled copy on whole pixels,
          // sharper and far cheaper.
          dst = {std::round(dst.x + (dst.w - static_cast<float>(src.w)) * 0.5f),
                 std::round(dst.y + (dst.h - static_cast<float>(src.h)) * 0.5f),
                 static_cast<float>(src.w), static_cast<float>(src.h)};
        }
        const int flip =
            (x.u1 < x.u0 ? SDL_FLIP_HORIZONTAL : 0) | (y.u1 < y.u0 ? SDL_FLIP_VERTICAL : 0);
        // Set for each piece: a kept copy being made sets the texture's modes aside.
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        drawCopy(renderer, texture, src, dst, static_cast<SDL_RendererFlip>(flip), copies, picture);
      }
    }
    return;
  }
  if (!axisAligned && rectangle && nx == 1 && ny == 1 && copies != nullptr && fill == nullptr &&
      drawTurned(renderer, texture, p, flipX, flipY, color, blend, *copies, picture, triangles,
                 pixels))
    return;
  // Anything else (a tilted quad in perspective, a scrolled texture on a turned quad, a turned
  // quad in software): two triangles a piece, each cut to the target, so that the triangle
  // filler, which visits every pixel of a triangle's box, sees only what is on the target.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  // A picture of one colour throughout is filled without reading a texture: the same pixels.
  SDL_Color shade = color;
  if (fill != nullptr) {
    auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    shade = {times(color.r, fill->r), times(color.g, fill->g), times(color.b, fill->b),
             times(color.a, fill->a)};
  }
  // Reused from draw to draw: a large quad in software is many triangles.
  static thread_local std::vector<SDL_Vertex> vertices;
  static thread_local std::vector<int> indices;
  vertices.clear();
  indices.clear();
  int textureSide = 0;
  if (fill == nullptr && softwareRenderer(renderer)) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    textureSide = std::max(tw, th);
  }
  auto at = [&](float s, float t) {
    const glm::vec2 bottom = p[0] + (p[1] - p[0]) * s;
    const glm::vec2 top = p[3] + (p[2] - p[3]) * s;
    return bottom + (top - bottom) * t;
  };
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const Span& x = xs[i];
      const Span& y = ys[j];
      // Texture rows run top-down; the quad's t runs bottom-up.
      const float st[4][2] = {{x.s0, y.s0}, {x.s1, y.s0}, {x.s1, y.s1}, {x.s0, y.s1}};
      const float uv[4][2] = {
          {x.u0, 1.0f - y.u0}, {x.u1, 1.0f - y.u0}, {x.u1, 1.0f - y.u1}, {x.u0, 1.0f - y.u1}};
      Corner quad[4];
      for (int c = 0; c < 4; ++c)
        quad[c] = Corner{at(st[c][0], st[c][1]), glm::vec2(uv[c][0], uv[c][1])};
      const Corner halves[2][3] = {{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}};
      // One number of splits for both halves, so that their shared edge splits alike.
      const int k = textureSide > 0 ? std::max(softwareSplits(halves[0], textureSide),
                                               softwareSplits(halves[1], textureSide))
                                    : 1;
      for (const auto& half : halves) {
        splitTriangle(half, k, [&](const Corner* tri) {
          Corner cut[9];
          const int n = within ? 3 : cutTriangle(tri, lo, hi, cut);
          const Corner* corners = within ? tri : cut;
          const int first = static_cast<int>(vertices.size());
          for (int c = 0; c < n; ++c)
            vertices.push_back(SDL_Vertex{
                {corners[c].xy.x, corners[c].xy.y}, shade, {corners[c].uv.x, corners[c].uv.y}});
          for (int c = 1; c + 1 < n; ++c) {
            indices.push_back(first);
            indices.push_back(first + c);
            indices.push_back(first + c + 1);
          }
        });
      }
    }
  }
  if (indices.empty()) return;
  const int nv = static_cast<int>(vertices.size()), ni = static_cast<int>(indices.size());
  if (fill == nullptr) {
    // SDL's own filler divides twice at every pixel: the same pixels, stepped along each row.
    if (triangles != nullptr && pixels != nullptr && *pixels) {
      SDL_Surface* source = (*pixels)();
      if (source != nullptr &&
          triangles->draw(renderer, texture, source, vertices.data(), indices.data(), ni, blend))
        return;
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), nv, indices.data(), ni);
    return;
  }
  // Without a texture the triangles blend as the renderer's drawing does.
  SDL_BlendMode drawBlend;
  SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
  SDL_SetRenderDrawBlendMode(renderer, blend);
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), nv, indices.data(), ni);
  SDL_SetRenderDrawBlendMode(renderer, drawBlend);
}

Letterbox Letterbox::fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
  Letterbox b;
  if (outputWidth <= 0 || outputHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return b;
  b.scale = std::min(static_cast<float>(outputWidth) / static_cast<float>(logicalWidth),
                     static_cast<float>(outputHeight) / static_cast<float>(logicalHeight));
  b.w = std::clamp(static_cast<int>(std::lround(logicalWidth * b.scale)), 1, outputWidth);
  b.h = std::clamp(static_cast<int>(std::lround(logicalHeight * b.scale)), 1, outputHeight);
  b.x = (outputWidth - b.w) / 2;
  b.y = (outputHeight - b.h) / 2;
  return b;
}

glm::vec2 Letterbox::toLogical(float outputX, float outputY, int logicalHeight) const {
  const float s = scale > 0.0f ? scale : 1.0f;
  return {(outputX - static_cast<float>(x)) / s,
          static_cast<float>(logicalHeight) - (outputY - static_cast<float>(y)) / s};
}

bool DrawItem::sameAs(const DrawItem& o) const {
  auto sameColor = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  return kind == o.kind && picture == o.picture && quad == o.quad && rect == o.rect &&
         part == o.part && edge == o.edge && offset == o.offset && sameColor(color, o.color) &&
         sameColor(glow, o.glow) && flipX == o.flipX && flipY == o.flipY &&
         additive == o.additive && glows == o.glows && detail == o.detail && clip.x == o.clip.x &&
         clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h;
}

bool FramePlan::sameAs(const FramePlan& o) const {
  if (!(box == o.box) || output != o.output || background.r != o.background.r ||
      background.g != o.background.g || background.b != o.background.b || !(effects == o.effects) ||
      items.size() != o.items.size())
    return false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].sameAs(o.items[i])) return false;
  }
  return true;
}

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine),
      effects_(std::make_unique<ScreenEffects>()),
      shownCopies_(std::make_unique<ShownCopies>()),
      triangles_(std::make_unique<SoftwareTriangles>()) {
  drawEveryFrame_ = !engine.options().headless;
  hook_ = engine.addHook(FramePhase::Draw, [this] {
    if (renderer_ == nullptr || (!drawEveryFrame_ && captures_.empty())) return;
    if (planFrame()) {
      drawPlanned();
      present();
    }
    // The plan keeps no picture alive past its frame: a scene's sprites go with the scene.
    for (DrawItem& item : plan_.items) item.sprite.reset();
  });
  // The game's own captures ("statistic.png"): the picture of the frame being made.
  Application::setScreenshotHandler([this](const std::filesystem::path& file) {
    requestCapture(file);
    return renderer_ != nullptr;
  });
}

RenderSystem::~RenderSystem() {
  Application::setScreenshotHandler(nullptr);
  engine_.removeHook(hook_);
  for (auto& c : captures_) {
    if (c.done) c.done(false);
  }
  destroyRenderer();
  if (window_ != nullptr) SpriteRasters::shared().setPrefetchScale(0.0f);
}

void RenderSystem::destroyRenderer() {
  plan_ = {};
  shown_ = {};
  haveShown_ = false;
  if (renderer_ == nullptr) return;
  TextCache::shared().dropTextures(renderer_);
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  textures_.clear();
  shownCopies_->release();
  triangles_->release();
  if (sceneTarget_ != nullptr) SDL_DestroyTexture(sceneTarget_);
  sceneTarget_ = nullptr;
  if (backdrop_ != nullptr) SDL_DestroyTexture(backdrop_);
  backdrop_ = nullptr;
  backdropItems_.clear();
  pictureKept_ = false;
  effects_->release();
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (softwareSurface_ != nullptr) SDL_FreeSurface(softwareSurface_);
  softwareSurface_ = nullptr;
}

void RenderSystem::prepareWindow(SDL_Window* window) {
  window_ = window;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  const Letterbox box = Letterbox::fit(w, h, Screen::width(), Screen::height());
  rasterScale_ = box.scale;
  SpriteRasters::shared().setPrefetchScale(box.scale);
}

namespace {

// Whether the OpenGL renderer draws with the CPU: Mesa's llvmpipe, softpipe or swrast (a machine
// without a graphics driver, a virtual display). Such a renderer pays a whole textured copy and
// hand-offs between its threads for each frame, where SDL's own software renderer draws only
// what changed straight into the window's shared-memory picture.
bool rasterisesInSoftware(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  (void)renderer;
  return false;
#else
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (name == nullptr) return false;
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (text.find(cpu) != std::string::npos) return true;
  }
  return false;
#endif
}

// Whether the machine has no graphics device a driver could draw with (no render node, no
// NVIDIA control device): OpenGL would be one of Mesa's software rasterisers, known without
// opening it, which takes a tenth of a second.
bool noGraphicsDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}

// The largest texture a renderer takes; SDL's software renderer names none, and there a bound
// keeps a wrong size from asking for gigabytes.
glm::ivec2 largestTexture(const SDL_RendererInfo& info) {
  constexpr int kSoftwareLimit = 8192;
  return {info.max_texture_width > 0 ? info.max_texture_width : kSoftwareLimit,
          info.max_texture_height > 0 ? info.max_texture_height : kSoftwareLimit};
}

}  // namespace

bool RenderSystem::attachWindow(SDL_Window* window) {
  destroyRenderer();
  if (window_ != window) prepareWindow(window);
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // A renderer named in SDL_RENDER_DRIVER is taken as it is.
  if (chosen == nullptr && noGraphicsDevice()) {
    log("No graphics device: drawing with SDL's software renderer");
  } else if (chosen == nullptr || SDL_strcasecmp(chosen, "software") != 0) {
    renderer_ = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  }
  if (renderer_ != nullptr && chosen == nullptr && rasterisesInSoftware(renderer_)) {
    log("OpenGL here draws with the CPU: drawing with SDL's software renderer instead");
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (renderer_ == nullptr) {
    // No graphics driver: draw in software straight into the window's own surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    log("The window can't be drawn: ", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // In software the kept pictures take the window's own format where blending onto it costs the
  // same (the colour channels where ARGB8888 has them): copying the frame out is then a plain
  // copy of memory, not a conversion of every pixel.
  targetFormat_ = software_ && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888
                      ? SDL_PIXELFORMAT_RGB888
                      : SDL_PIXELFORMAT_ARGB8888;
  maxTexture_ = largestTexture(info);
  drawEveryFrame_ = true;
  framesPlanned_ = framesDrawn_ = 0;
  log("Drawing with the ", info.name, " renderer", vsync_ ? " (vsync)" : "");
  return true;
}

bool RenderSystem::attachSoftware(int outputWidth, int outputHeight) {
  destroyRenderer();
  if (window_ != nullptr) SpriteRasters::shared().setPrefetchScale(0.0f);
  window_ = nullptr;
  const int w = outputWidth > 0 ? outputWidth : Screen::width();
  const int h = outputHeight > 0 ? outputHeight : Screen::height();
  softwareSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (softwareSurface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(softwareSurface_);
  if (renderer_ == nullptr) {
    log("The picture can't be drawn: ", SDL_GetError());
    if (softwareSurface_ != nullptr) SDL_FreeSurface(softwareSurface_);
    softwareSurface_ = nullptr;
    return false;
  }
  vsync_ = false;
  software_ = true;
  targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  maxTexture_ = largestTexture(info);
  framesPlanned_ = framesDrawn_ = 0;
  return true;
}

glm::ivec2 RenderSystem::outputSize() const {
  int w = 0, h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

Letterbox RenderSystem::letterbox() const {
  const glm::ivec2 out = outputSize();
  return Letterbox::fit(out.x, out.y, Screen::width(), Screen::height());
}

std::vector<Renderer*> RenderSystem::drawList() {
  std::vector<Renderer*> out;
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return out;
  for (Scene* scene : engine->worldScenes()) {
    for (const auto& root : scene->roots()) {
      if (!root->activeSelf() || root->isDestroyed()) continue;
      for (Renderer* r : root->GetComponentsInChildren<Renderer>()) {
        if (r->enabled()) out.push_back(r);
      }
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Renderer* a, const Renderer* b) { return drawnInFront(*b, *a); });
  return out;
}

bool RenderSystem::ensureTarget(SDL_Texture*& texture, int w, int h) {
  if (texture != nullptr) {
    int tw = 0, th = 0;
    Uint32 tf = 0;
    SDL_QueryTexture(texture, &tf, nullptr, &tw, &th);
    if (tw == w && th == h && tf == targetFormat_) return true;
    SDL_DestroyTexture(texture);
  }
  texture = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
  if (texture == nullptr) {
    log("The picture can't be drawn: no ", w, "x", h, " drawing target: ", SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return true;
}

void RenderSystem::setRasterScale(float scale) {
  if (scale == rasterScale_ || scale <= 0.0f) return;
  rasterScale_ = scale;
  // A resized window: the pictures asked for at the old size are no longer wanted.
  SpriteRasters& rasters = SpriteRasters::shared();
  rasters.discardUntaken();
  if (window_ != nullptr) rasters.setPrefetchScale(scale);
}

namespace {

// How much of a picture shows: no pixel (the transparent pictures that only catch touches), every
// pixel in full (a background, drawn without blending), or some; and whether every pixel is the
// same (a plain shape, whose turned quads are filled without a texture).
struct Coverage {
  bool clear = false, opaque = false, uniform = false;
  SDL_Color colour{255, 255, 255, 255};
};

Coverage coverage(SDL_Surface* picture) {
  Coverage c;
  if (picture == nullptr || picture->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      picture->w <= 0 || picture->h <= 0)
    return c;
  bool any = false, all = true, same = true;
  const Uint32 first = *static_cast<const Uint32*>(picture->pixels);
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                      static_cast<ptrdiff_t>(y) * picture->pitch);
    for (int x = 0; x < picture->w; ++x) {
      const Uint32 alpha = row[x] & 0xFF000000u;
      any = any || alpha != 0;
      all = all && alpha == 0xFF000000u;
      same = same && row[x] == first;
    }
  }
  c.clear = !any;
  c.opaque = all;
  c.uniform = same;
  c.colour = SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                       static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
  return c;
}

}  // namespace

SDL_Texture* RenderSystem::spriteTexture(const std::shared_ptr<Sprite>& sprite, bool& late,
                                         const CachedTexture** info, float detail) {
  auto it = textures_.find(sprite.get());
  if (it != textures_.end() && it->second.serial != sprite->serial()) {
    // Another sprite now lives at the address of one that is gone.
    shownCopies_->forget(it->second.serial);
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    it = textures_.end();
  }
  const double scale = static_cast<double>(rasterScale_) * detail;
  int width = sprite->rasterWidth(static_cast<float>(scale));
  if (sprite->scalable() && sprite->width() > 0 && sprite->height() > 0) {
    // Never a picture larger than the renderer can hold: an SVG is rasterised smaller and drawn
    // scaled up.
    const double wanted = static_cast<double>(sprite->width()) * scale;
    const double wantedHeight = static_cast<double>(sprite->height()) * scale;
    if (wanted > maxTexture_.x || wantedHeight > maxTexture_.y) {
      warnTooLarge(*sprite, static_cast<int>(std::lround(wanted)),
                   static_cast<int>(std::lround(wantedHeight)));
      const double fit = std::min(maxTexture_.x / wanted, maxTexture_.y / wantedHeight);
      width = std::min(width, std::max(1, static_cast<int>(wanted * fit)));
    }
  }
  if (it != textures_.end() && it->second.width == width) {
    if (info != nullptr) *info = &it->second;
    return it->second.texture;
  }
  SpriteRasters& rasters = SpriteRasters::shared();
  // After a resize the old picture stands in, scaled, until the new one is made.
  if (it != textures_.end() && !rasters.ready(*sprite, width) && rasters.prefetch(sprite, width)) {
    late = true;
    if (info != nullptr) *info = &it->second;
    return it->second.texture;
  }
  SurfacePtr pixels;
  SDL_Surface* source = sprite->surface();
  if (source != nullptr && (source->w > maxTexture_.x || source->h > maxTexture_.y)) {
    warnTooLarge(*sprite, source->w, source->h);
    source = nullptr;
  }
  if (sprite->scalable()) {
    pixels = rasters.take(*sprite, width);
    source = pixels.get();
  }
  SDL_Texture* texture =
      source != nullptr ? SDL_CreateTextureFromSurface(renderer_, source) : nullptr;
  if (it != textures_.end()) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const Coverage shows = coverage(source);
  CachedTexture& entry = textures_[sprite.get()];
  entry = CachedTexture{sprite,      sprite->serial(), width,         texture,     nullptr,
                        shows.clear, shows.opaque,     shows.uniform, shows.colour};
  if (info != nullptr) *info = &entry;
  return texture;
}

void RenderSystem::warnTooLarge(const Sprite& sprite, int width, int height) {
  if (!tooLarge_.insert(sprite.serial()).second) return;
  const std::string name =
      sprite.resourcePath.empty() ? sprite.file().string() : sprite.resourcePath;
  log("The picture \"", name, "\" (", width, "x", height,
      ") is larger than the renderer's largest texture (", maxTexture_.x, "x", maxTexture_.y,
      "): ", sprite.scalable() ? "drawn from a smaller one" : "not drawn");
}

int RenderSystem::textureWidth(const Sprite& sprite) const {
  auto it = textures_.find(&sprite);
  return it != textures_.end() ? it->second.width : 0;
}

SDL_Surface* RenderSystem::spritePixels(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite->scalable()) return sprite->surface();
  auto it = textures_.find(sprite.get());
  if (it == textures_.end()) return nullptr;
  // A sprite starts to glow after its texture was made: its pixels once more, kept while it
  // lives (few sprites glow).
  if (!it->second.pixels)
    it->second.pixels = SpriteRasters::shared().take(*sprite, it->second.width);
  return it->second.pixels.get();
}

void RenderSystem::sweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.sprite.expired()) {
      shownCopies_->forget(it->second.serial);
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  effects_->sweep();
  SpriteRasters::shared().sweep();
}

glm::vec2 RenderSystem::toTarget(const glm::mat4& viewProjection, const glm::vec3& world,
                                 float& w) const {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  w = clip.w;
  const float iw = std::fabs(clip.w) > 1e-6f ? 1.0f / clip.w : 0.0f;
  return {(clip.x * iw * 0.5f + 0.5f) * static_cast<float>(letterbox_.w),
          (0.5f - clip.y * iw * 0.5f) * static_cast<float>(letterbox_.h)};
}

void RenderSystem::planWorld(const glm::mat4& viewProjection) {
  for (Renderer* r : drawList()) {
    std::array<glm::vec3, 4> corners;
    DrawItem item;
    const SpriteRenderer* sprite = dynamic_cast<const SpriteRenderer*>(r);
    const TextMesh* text = dynamic_cast<const TextMesh*>(r);
    if (sprite != nullptr) {
      if (!sprite->sprite) continue;
      corners = sprite->worldCorners();
      const bool tinted = dynamic_cast<const MeshRenderer*>(sprite) != nullptr;
      const Color& c = sprite->color;
      const Color& m = sprite->materialColor;
      item.color = toSdl(tinted ? Color(c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a) : c);
      item.glows = !tinted && m.a > 0.0f;
      item.flipX = sprite->flipX;
      item.flipY = sprite->flipY;
      item.additive = sprite->additive;
      item.offset = sprite->textureOffset;
      item.sprite = sprite->sprite;
      item.detail = std::clamp(sprite->rasterDetail, 1.0f, SpriteRenderer::MAX_RASTER_DETAIL);
      item.picture = sprite->sprite->serial();
    } else if (text != nullptr) {
      if (text->text.empty()) continue;
      corners = text->worldCorners();
    } else {
      continue;
    }
    const float w = static_cast<float>(letterbox_.w), h = static_cast<float>(letterbox_.h);
    if (sprite != nullptr && sprite->screenVeil) {
      // A veil over the whole screen, whatever the camera: in front of a perspective camera its
      // quad would project to tens of thousands of pixels.
      item.kind = DrawItem::Kind::Veil;
      item.quad = {glm::vec2(0.0f, h), glm::vec2(w, h), glm::vec2(w, 0.0f), glm::vec2(0.0f)};
    }
    bool visible = true;
    for (int i = 0; i < 4 && item.kind != DrawItem::Kind::Veil; ++i) {
      float w = 0.0f;
      item.quad[static_cast<size_t>(i)] =
          toTarget(viewProjection, corners[static_cast<size_t>(i)], w);
      if (w <= 1e-4f) visible = false;  // behind the camera
    }
    if (!visible) continue;
    if (text != nullptr) {
      // Draw the text at the size it appears on screen, so it stays sharp at any zoom.
      const glm::vec2 block = text->blockSize();
      const float fontPixels = block.y / text->unitsPerPixel();
      const float onScreen = glm::length(item.quad[3] - item.quad[0]);
      const float k = fontPixels > 0.0f ? onScreen / fontPixels : 1.0f;
      const int raster = std::clamp(static_cast<int>(std::lround(text->fontSize * k)), 4, 256);
      const TextKey key = text->key(raster);
      item.text = TextCache::shared().texture(key, renderer_);
      if (item.text == nullptr) continue;
      item.picture = TextCache::shared().get(key).serial;
      item.color = SDL_Color{255, 255, 255, toSdl(text->color).a};
      ++planStats_.texts;
    } else {
      ++planStats_.sprites;
    }
    // Nothing shows through a clear colour, and black added changes nothing (the scene fader's
    // overlay between its fades).
    if (item.color.a == 0 || (item.additive && !item.glows && item.color.r == 0 &&
                              item.color.g == 0 && item.color.b == 0))
      continue;
    if (item.glows) {
      const Color& m = sprite->materialColor;
      item.glow = toSdl(Color(m.r * m.a, m.g * m.a, m.b * m.a, sprite->color.a));
      ++planStats_.glows;
    }
    plan_.items.push_back(std::move(item));
  }
}

bool RenderSystem::planFrame() {
  if (renderer_ == nullptr) return false;
  ++framesPlanned_;
  planStats_ = {};
  plan_.items.clear();
  plan_.output = outputSize();
  letterbox_ = Letterbox::fit(plan_.output.x, plan_.output.y, Screen::width(), Screen::height());
  plan_.box = letterbox_;
  setRasterScale(letterbox_.scale);
  Camera* camera = Camera::main();
  plan_.background = toSdl(camera != nullptr ? camera->backgroundColor : Color::black());
  plan_.background.a = 255;
  plan_.effects = EffectSettings::of(camera);
  if (letterbox_.w > 0) {
    planWorld(camera != nullptr ? camera->projectionMatrix() * camera->viewMatrix()
                                : defaultViewProjection());
    DrawItem end;
    end.kind = DrawItem::Kind::WorldEnd;
    plan_.items.push_back(end);
    paintInterface(*this);
    for (auto& [id, painter] : overlays_) painter(*this);
  }
  // Text pictures and textures age by planned frames, drawn or not.
  TextCache::shared().endFrame();
  if (framesPlanned_ % 60 == 0) sweepTextures();
  return !haveShown_ || invalidated_ || late_ || !captures_.empty() || keepPicture_ ||
         !plan_.sameAs(shown_);
}

void RenderSystem::execute(const DrawItem& item) {
  switch (item.kind) {
    case DrawItem::Kind::Clip: {
      SDL_Rect clip = item.clip;
      if (redrawn_ != nullptr && !SDL_IntersectRect(&clip, redrawn_, &clip)) clip = SDL_Rect{};
      if (clip.w <= 0 || clip.h <= 0) {
        // SDL reads an empty rectangle as "no clip": clip to a pixel outside the picture instead.
        const SDL_Rect outside{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &outside);
      } else {
        SDL_RenderSetClipRect(renderer_, &clip);
      }
      return;
    }
    case DrawItem::Kind::NoClip:
      SDL_RenderSetClipRect(renderer_, redrawn_);
      return;
    case DrawItem::Kind::WorldEnd:
      return;
    case DrawItem::Kind::Veil: {
      // The whole drawn area (the viewport), then back to the plain fills the frame starts with.
      SDL_SetRenderDrawBlendMode(renderer_,
                                 item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
      SDL_RenderFillRect(renderer_, nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      return;
    }
    case DrawItem::Kind::Sliced:
      if (SDL_Texture* texture = spriteTexture(item.sprite, late_)) drawSliced(texture, item);
      return;
    case DrawItem::Kind::Part: {
      SDL_Texture* texture = spriteTexture(item.sprite, late_);
      if (texture == nullptr) return;
      int tw = 0, th = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      const glm::vec4& part = item.part;
      const glm::vec4& rect = item.rect;
      // Whole texels of the picture; the rectangle's part follows them, so the cut is exact.
      const int x0 = static_cast<int>(std::lround(part.x * static_cast<float>(tw)));
      const int x1 = static_cast<int>(std::lround(part.z * static_cast<float>(tw)));
      const int y0 = static_cast<int>(std::lround((1.0f - part.w) * static_cast<float>(th)));
      const int y1 = static_cast<int>(std::lround((1.0f - part.y) * static_cast<float>(th)));
      if (x1 <= x0 || y1 <= y0 || tw <= 0 || th <= 0) return;
      const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
      const float s = plan_.box.scale, h = static_cast<float>(plan_.box.h);
      const float sx = rect.z * s / static_cast<float>(tw);
      const float sy = rect.w * s / static_cast<float>(th);
      const SDL_FRect dst{rect.x * s + static_cast<float>(x0) * sx,
                          h - (rect.y + rect.w) * s + static_cast<float>(y0) * sy,
                          static_cast<float>(src.w) * sx, static_cast<float>(src.h) * sy};
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
      SDL_SetTextureAlphaMod(texture, item.color.a);
      drawCopy(renderer_, texture, src, dst, SDL_FLIP_NONE, shownCopies(), item.picture);
      return;
    }
    case DrawItem::Kind::Quad:
      break;
  }
  const CachedTexture* info = nullptr;
  SDL_Texture* texture =
      item.text != nullptr ? item.text : spriteTexture(item.sprite, late_, &info, item.detail);
  const bool empty = info != nullptr && info->empty, opaque = info != nullptr && info->opaque;
  // A picture without a visible pixel draws nothing, glowing or not (its halo is as clear).
  if (texture == nullptr || empty) return;
  const glm::vec2* p = item.quad.data();
  auto pixels = [this, &item] { return spritePixels(item.sprite); };
  if (item.glows)
    effects_->drawGlowBehind(renderer_, item.sprite, pixels, p, item.flipX, item.flipY, item.glow);
  // An opaque picture in full colour covers what lies behind it: blending it changes nothing but
  // the cost.
  const SDL_BlendMode blend = item.additive                   ? SDL_BLENDMODE_ADD
                              : opaque && item.color.a == 255 ? SDL_BLENDMODE_NONE
                                                              : SDL_BLENDMODE_BLEND;
  const std::function<SDL_Surface*()> source = pixels;
  drawQuad(renderer_, texture, p, item.flipX, item.flipY, item.offset, item.color, blend,
           shownCopies(), item.picture, info != nullptr && info->uniform ? &info->colour : nullptr,
           software_ && item.text == nullptr ? triangles_.get() : nullptr, &source);
  if (item.glows)
    effects_->drawGlowOver(renderer_, item.sprite, pixels, p, item.flipX, item.flipY, item.offset,
                           item.glow);
}

SDL_Rect RenderSystem::bounds(const DrawItem& item) const {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  if (item.kind == DrawItem::Kind::Part || item.kind == DrawItem::Kind::Sliced) {
    const float s = plan_.box.scale, h = static_cast<float>(plan_.box.h);
    x0 = item.rect.x * s;
    x1 = (item.rect.x + item.rect.z) * s;
    y0 = h - (item.rect.y + item.rect.w) * s;
    y1 = h - item.rect.y * s;
  } else {
    x0 = x1 = item.quad[0].x;
    y0 = y1 = item.quad[0].y;
    for (const glm::vec2& p : item.quad) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    if (item.glows) {
      // The halo reaches out past the quad by a share of its size.
      const float reach = (x1 - x0) + (y1 - y0);
      x0 -= reach;
      x1 += reach;
      y0 -= reach;
      y1 += reach;
    }
  }
  // A pixel or two more for the filtering at the edges.
  const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
  const int right = static_cast<int>(std::ceil(x1)) + 2,
            bottom = static_cast<int>(std::ceil(y1)) + 2;
  const SDL_Rect all{0, 0, plan_.box.w, plan_.box.h};
  SDL_Rect r{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
  if (!SDL_IntersectRect(&r, &all, &r)) return SDL_Rect{};
  return r;
}

bool RenderSystem::damage(std::vector<SDL_Rect>& rects) const {
  rects.clear();
  const FramePlan& now = plan_;
  const FramePlan& before = shown_;
  if (!(now.box == before.box) || now.output != before.output ||
      now.background.r != before.background.r || now.background.g != before.background.g ||
      now.background.b != before.background.b || !(now.effects == before.effects) ||
      now.items.size() != before.items.size())
    return false;
  auto add = [&rects](SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Overlapping rectangles become one, so that no pixel is drawn twice.
    for (size_t i = 0; i < rects.size();) {
      if (SDL_HasIntersection(&rects[i], &r)) {
        SDL_UnionRect(&rects[i], &r, &r);
        rects.erase(rects.begin() + static_cast<long>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    rects.push_back(r);
  };
  for (size_t i = 0; i < now.items.size(); ++i) {
    const DrawItem& a = now.items[i];
    const DrawItem& b = before.items[i];
    if (a.sameAs(b)) continue;
    // A clip that moved changes what every item after it shows.
    if (a.kind != b.kind || a.kind == DrawItem::Kind::Clip) return false;
    add(bounds(a));
    add(bounds(b));
    if (rects.size() > kMostRedrawnPlaces) return false;
  }
  return true;
}

void RenderSystem::drawPlanned() {
  if (renderer_ == nullptr || plan_.box.w <= 0) return;
  const bool wasLate = late_;
  const bool wasInvalidated = invalidated_;
  late_ = false;
  invalidated_ = false;
  const bool lastWhole = stats_.redrawnRects == 0;
  stats_ = planStats_;
  const Letterbox& lb = plan_.box;
  const SDL_Rect box{lb.x, lb.y, lb.w, lb.h};
  const bool bars = lb.x != 0 || lb.y != 0 || lb.w != plan_.output.x || lb.h != plan_.output.y;
  const SDL_Color& bg = plan_.background;
  // The world goes through a picture of its own only when an effect reads it: drawing into a
  // texture and reading it back costs far more than drawing straight onto the output.
  const bool through = plan_.effects.any() && ensureTarget(sceneTarget_, lb.w, lb.h);
  stats_.throughPicture = through;
  // A frame that changed in a few small places keeps its picture in a texture and draws only
  // those places again, then copies the picture out: a moving bird costs its own pixels, not the
  // whole sky's. A frame that changed more is drawn straight onto the output.
  std::vector<SDL_Rect> rects;
  bool small = false;
  if (!through && haveShown_ && !wasLate && !wasInvalidated && damage(rects)) {
    long area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<long>(r.w) * r.h;
    small = area * 2 <= static_cast<long>(lb.w) * lb.h;
  }
  // An opaque upright picture over the whole place (a sky that scrolls with the camera, so it is
  // in no backdrop) leaves nothing of the background's fill to be seen.
  auto hidesFill = [&](size_t from, const SDL_Rect& r) {
    if (from >= plan_.items.size()) return false;
    const DrawItem& first = plan_.items[from];
    if (first.kind != DrawItem::Kind::Quad || !first.sprite || first.additive || first.glows ||
        first.color.a != 255 || first.offset != glm::vec2(0.0f))
      return false;
    const auto it = textures_.find(first.sprite.get());
    if (it == textures_.end() || it->second.serial != first.sprite->serial() || !it->second.opaque)
      return false;
    const auto& q = first.quad;
    const bool upright =
        q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
    // Two pixels to spare: copies are placed on whole pixels.
    const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
    const float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
    return upright && x0 <= static_cast<float>(r.x - 2) &&
           x1 >= static_cast<float>(r.x + r.w + 2) && y0 <= static_cast<float>(r.y - 2) &&
           y1 >= static_cast<float>(r.y + r.h + 2);
  };
  // SDL's software renderer draws through the picture: its scaled copies round differently onto a
  // texture than onto the output, and a redrawn place must match the rest. Only a frame that
  // changed throughout, back item included, right after another (a scene scrolling with its
  // camera) goes straight onto the output, since no place of the picture would be kept; the next
  // frame that changes in small places draws whole into the picture again.
  const bool scrolling = software_ && !through && !small && !bars && haveShown_ && lastWhole &&
                         !wasLate && !wasInvalidated && !plan_.items.empty() &&
                         !shown_.items.empty() && !plan_.items[0].sameAs(shown_.items[0]);
  const bool kept =
      (small || (software_ && !through && !scrolling)) && ensureTarget(sceneTarget_, lb.w, lb.h);
  if (kept && (!small || !pictureKept_)) rects.assign(1, SDL_Rect{0, 0, lb.w, lb.h});
  // SDL's software renderer draws into the window's own picture, which keeps the last frame
  // presented: only the places drawn again are copied out to it.
  const bool outputKept = kept && small && pictureKept_ && software_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (kept) {
    // The leading items that stand still (a sky, a street) come from the backdrop.
    const size_t from = software_ && !rects.empty() ? backdrop() : 0;
    stats_.backdropItems = static_cast<int>(from);
    SDL_SetRenderTarget(renderer_, sceneTarget_);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    if (from > 0) SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    // Each item's place once, not once for every redrawn place.
    itemBounds_.resize(plan_.items.size());
    for (size_t i = from; i < plan_.items.size(); ++i) itemBounds_[i] = bounds(plan_.items[i]);
    for (const SDL_Rect& r : rects) {
      // The whole picture needs no clip (SDL's software renderer rounds a clipped scaled copy
      // differently).
      const bool whole = r.w == lb.w && r.h == lb.h;
      redrawn_ = whole ? nullptr : &r;
      SDL_RenderSetClipRect(renderer_, redrawn_);
      if (from > 0)
        SDL_RenderCopy(renderer_, backdrop_, &r, &r);
      else if (!hidesFill(from, r))
        SDL_RenderFillRect(renderer_, &r);
      for (size_t i = from; i < plan_.items.size(); ++i) {
        const DrawItem& item = plan_.items[i];
        const bool state = item.kind == DrawItem::Kind::Clip ||
                           item.kind == DrawItem::Kind::NoClip ||
                           item.kind == DrawItem::Kind::WorldEnd;
        if (state) {
          execute(item);
          continue;
        }
        if (SDL_HasIntersection(&itemBounds_[i], &r)) execute(item);
      }
      redrawn_ = nullptr;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (bars && !outputKept) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_SetTextureBlendMode(sceneTarget_, SDL_BLENDMODE_NONE);
    // Pixel for pixel: no filtering to pay for.
    SDL_SetTextureScaleMode(sceneTarget_, SDL_ScaleModeNearest);
    if (outputKept) {
      for (const SDL_Rect& r : rects) {
        const SDL_Rect to{box.x + r.x, box.y + r.y, r.w, r.h};
        SDL_RenderCopy(renderer_, sceneTarget_, &r, &to);
      }
    } else {
      SDL_RenderCopy(renderer_, sceneTarget_, nullptr, &box);
    }
    SDL_SetTextureScaleMode(sceneTarget_, SDL_ScaleModeLinear);  // the effects scale it
    pictureKept_ = true;
    finishCaptures();
    ++framesDrawn_;
    shownCopies_->endFrame();
    if (small && rects.size() > 0 && (rects[0].w != lb.w || rects[0].h != lb.h))
      stats_.redrawnRects = static_cast<int>(rects.size());
    std::swap(plan_, shown_);
    for (DrawItem& item : shown_.items) item.sprite.reset();
    plan_.items.clear();
    haveShown_ = true;
    return;
  }
  pictureKept_ = false;
  stats_.straight = true;
  SDL_SetRenderTarget(renderer_, through ? sceneTarget_ : nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (through || !bars) {
    if (!hidesFill(0, SDL_Rect{0, 0, lb.w, lb.h})) {
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      SDL_RenderClear(renderer_);
    }
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &box);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  size_t i = 0;
  for (; i < plan_.items.size() && plan_.items[i].kind != DrawItem::Kind::WorldEnd; ++i)
    execute(plan_.items[i]);
  if (through) {
    const ScreenEffects::Result effects =
        effects_->apply(renderer_, sceneTarget_, lb.w, lb.h, plan_.effects);
    stats_.bloomed = effects.bloomed;
    stats_.blurred = effects.blurred;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    if (bars) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_SetTextureBlendMode(sceneTarget_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, sceneTarget_, nullptr, &box);
    if (bars) SDL_RenderSetViewport(renderer_, &box);
  }
  for (++i; i < plan_.items.size(); ++i) execute(plan_.items[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  finishCaptures();
  ++framesDrawn_;
  shownCopies_->endFrame();
  // What is on the screen now, told apart by the pictures' serials alone.
  std::swap(plan_, shown_);
  for (DrawItem& item : shown_.items) item.sprite.reset();
  plan_.items.clear();
  haveShown_ = true;
}

size_t RenderSystem::backdrop() {
  const Letterbox& lb = plan_.box;
  const SDL_Color& bg = plan_.background;
  const bool sameGround = backdropBox_ == lb && backdropBackground_.r == bg.r &&
                          backdropBackground_.g == bg.g && backdropBackground_.b == bg.b;
  // The leading world items that were the same in the frame shown: they stand still.
  size_t n = 0;
  if (haveShown_ && shown_.box == lb) {
    while (n < plan_.items.size() && n < shown_.items.size() &&
           (plan_.items[n].kind == DrawItem::Kind::Quad ||
            plan_.items[n].kind == DrawItem::Kind::Veil) &&
           plan_.items[n].sameAs(shown_.items[n]))
      ++n;
  }
  // The backdrop stands as long as what it holds does, until more stands still behind it.
  const size_t held = backdropItems_.size();
  if (held > 0 && sameGround && held <= plan_.items.size()) {
    size_t i = 0;
    while (i < held && plan_.items[i].sameAs(backdropItems_[i])) ++i;
    if (i == held && n <= held) return held;
  }
  backdropItems_.clear();
  if (n == 0 || !ensureTarget(backdrop_, lb.w, lb.h)) return 0;
  SDL_SetRenderTarget(renderer_, backdrop_);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  const bool wasLate = late_;
  late_ = false;
  for (size_t i = 0; i < n; ++i) execute(plan_.items[i]);
  // A picture that stands in for one still being made is not kept.
  const bool standIn = late_;
  late_ = late_ || wasLate;
  if (standIn) return 0;
  backdropItems_.assign(plan_.items.begin(), plan_.items.begin() + static_cast<long>(n));
  for (DrawItem& item : backdropItems_) {
    item.sprite.reset();
    item.text = nullptr;
  }
  backdropBox_ = lb;
  backdropBackground_ = bg;
  return n;
}

void RenderSystem::present() {
  if (renderer_ == nullptr) return;
  if (window_ != nullptr)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

void RenderSystem::drawFrame() {
  if (renderer_ == nullptr) return;
  planFrame();
  drawPlanned();
  present();
  for (DrawItem& item : plan_.items) item.sprite.reset();
}

void RenderSystem::finishCaptures() {
  if (captures_.empty() && !keepPicture_) return;
  const glm::ivec2 out = outputSize();
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, out.x, out.y, 32, SDL_PIXELFORMAT_RGBA32));
  if (picture && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels,
                                      picture->pitch) != 0) {
    log("The screen couldn't be read: ", SDL_GetError());
    picture.reset();
  }
  std::vector<Capture> captures = std::move(captures_);
  captures_.clear();
  for (auto& c : captures) {
    const bool ok = picture && savePng(picture.get(), c.file);
    if (c.done) c.done(ok);
  }
  if (keepPicture_) lastPicture_ = std::move(picture);
}

bool RenderSystem::savePng(SDL_Surface* picture, const std::filesystem::path& file) {
  if (IMG_SavePNG(picture, file.string().c_str()) != 0) {
    log("The screenshot \"", file.string(), "\" couldn't be written: ", IMG_GetError());
    return false;
  }
  return true;
}

void RenderSystem::requestCapture(const std::filesystem::path& file,
                                  std::function<void(bool)> done) {
  if (renderer_ == nullptr && !attachSoftware()) {
    if (done) done(false);
    return;
  }
  captures_.push_back({file, std::move(done)});
}

SurfacePtr RenderSystem::renderPicture() {
  if (renderer_ == nullptr && !attachSoftware()) return nullptr;
  keepPicture_ = true;
  drawFrame();
  keepPicture_ = false;
  return std::move(lastPicture_);
}

int RenderSystem::addOverlay(OverlayPainter painter) {
  overlays_.emplace_back(nextOverlay_, std::move(painter));
  return nextOverlay_++;
}

void RenderSystem::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::drawSpriteRect(const std::shared_ptr<Sprite>& sprite, const glm::vec4& rect,
                                  const Color& color) {
  if (!sprite || renderer_ == nullptr) return;
  const float s = letterbox_.scale, h = static_cast<float>(letterbox_.h);
  const float x0 = rect.x * s, x1 = (rect.x + rect.z) * s;
  const float y0 = h - rect.y * s, y1 = h - (rect.y + rect.w) * s;
  DrawItem item;
  item.quad = {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)};
  item.color = toSdl(color);
  item.sprite = sprite;
  item.picture = sprite->serial();
  ++planStats_.interfaceItems;
  if (item.color.a == 0) return;  // a clear image only catches touches
  plan_.items.push_back(std::move(item));
}

void RenderSystem::drawSpritePart(const std::shared_ptr<Sprite>& sprite, const glm::vec4& rect,
                                  const Color& color, const glm::vec4& part) {
  if (!sprite || renderer_ == nullptr) return;
  if (part.z <= part.x || part.w <= part.y) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Part;
  item.rect = rect;
  item.part = part;
  item.color = toSdl(color);
  item.sprite = sprite;
  item.picture = sprite->serial();
  plan_.items.push_back(std::move(item));
  ++planStats_.interfaceItems;
}

void RenderSystem::drawSpriteSliced(const std::shared_ptr<Sprite>& sprite, const glm::vec4& rect,
                                    const Color& color, const glm::vec4& border, float edge) {
  if (!sprite || renderer_ == nullptr) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Sliced;
  item.rect = rect;
  item.part = border;
  item.edge = edge;
  item.color = toSdl(color);
  item.sprite = sprite;
  item.picture = sprite->serial();
  ++planStats_.interfaceItems;
  if (item.color.a == 0) return;
  plan_.items.push_back(std::move(item));
}

void RenderSystem::drawSliced(SDL_Texture* texture, const DrawItem& item) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  const glm::vec4& rect = item.rect;
  const glm::vec4& border = item.part;
  // The sprite's pixels and its texture's texels differ (a picture rasterised at the size it is
  // shown): the border is cut in texels at the same share of the picture.
  const glm::vec2 texels(static_cast<float>(tw), static_cast<float>(th));
  const glm::vec2 pixels = glm::vec2(item.sprite->width(), item.sprite->height());
  const glm::vec2 perPixel = glm::vec2(pixels.x > 0 ? texels.x / pixels.x : 1.0f,
                                       pixels.y > 0 ? texels.y / pixels.y : 1.0f);
  const float s = plan_.box.scale, h = static_cast<float>(plan_.box.h);
  const glm::vec2 size(rect.z * s, rect.w * s);
  // Drawn edges, shrunk together when they do not fit.
  glm::vec4 drawn = glm::max(border, glm::vec4(0.0f)) * item.edge * s;
  const float fit = std::min({1.0f, drawn.x + drawn.z > 0 ? size.x / (drawn.x + drawn.z) : 1.0f,
                              drawn.y + drawn.w > 0 ? size.y / (drawn.y + drawn.w) : 1.0f});
  drawn *= fit;
  // Columns and rows on screen (left to right, top to bottom) and in the texture.
  // On whole pixels, so neighbouring pieces meet without a seam.
  const float left = rect.x * s, top = h - (rect.y + rect.w) * s;
  float xs[4] = {left, left + drawn.x, left + size.x - drawn.z, left + size.x};
  float ys[4] = {top, top + drawn.w, top + size.y - drawn.y, top + size.y};
  for (float& x : xs) x = std::round(x);
  for (float& y : ys) y = std::round(y);
  const int us[4] = {0, static_cast<int>(std::lround(border.x * perPixel.x)),
                     tw - static_cast<int>(std::lround(border.z * perPixel.x)), tw};
  const int vs[4] = {0, static_cast<int>(std::lround(border.w * perPixel.y)),
                     th - static_cast<int>(std::lround(border.y * perPixel.y)), th};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
  SDL_SetTextureAlphaMod(texture, item.color.a);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect src{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      const SDL_FRect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
      SDL_SetTextureAlphaMod(texture, item.color.a);
      drawCopy(renderer_, texture, src, dst, SDL_FLIP_NONE, shownCopies(), item.picture);
    }
  }
}

void RenderSystem::clipTo(const Rect* rect) {
  if (renderer_ == nullptr) return;
  DrawItem item;
  if (rect == nullptr) {
    item.kind = DrawItem::Kind::NoClip;
    plan_.items.push_back(std::move(item));
    return;
  }
  // Whole output pixels covering the rectangle; an empty one still clips everything away.
  const float s = letterbox_.scale, h = static_cast<float>(letterbox_.h);
  const int x0 = static_cast<int>(std::floor(rect->x * s));
  const int x1 = static_cast<int>(std::ceil((rect->x + rect->width) * s));
  const int y0 = static_cast<int>(std::floor(h - (rect->y + rect->height) * s));
  const int y1 = static_cast<int>(std::ceil(h - rect->y * s));
  item.kind = DrawItem::Kind::Clip;
  item.clip = SDL_Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  plan_.items.push_back(std::move(item));
}

void RenderSystem::drawTextRect(SDL_Texture* texture, uint64_t serial, const glm::vec2& textSize,
                                const glm::vec4& rect, const glm::vec2& align, const Color& color) {
  if (texture == nullptr || renderer_ == nullptr) return;
  const float s = letterbox_.scale, h = static_cast<float>(letterbox_.h);
  const float left = rect.x * s + (rect.z * s - textSize.x) * align.x;
  const float top = h - (rect.y + rect.w) * s + (rect.w * s - textSize.y) * (1.0f - align.y);
  DrawItem item;
  item.quad = {glm::vec2(left, top + textSize.y), glm::vec2(left + textSize.x, top + textSize.y),
               glm::vec2(left + textSize.x, top), glm::vec2(left, top)};
  SDL_Color c = toSdl(color);
  c.r = c.g = c.b = 255;  // the text's colour is in its picture
  item.color = c;
  item.text = texture;
  item.picture = serial;
  plan_.items.push_back(std::move(item));
  ++planStats_.interfaceItems;
}

}  // namespace tess
