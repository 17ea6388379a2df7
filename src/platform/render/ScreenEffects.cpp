/*
 * Makes light and blur from sprite alphas and the world's picture, partly on the CPU and partly
 * through SDL render targets. drawGlowBehind and drawGlowOver take a white texture from halo or
 * silhouette, which build it on first use, cache it by the sprite's address and leave the tint to
 * the draw. apply runs drawBloom and then applyBlur on one picture, steered by plain values such
 * as EffectSettings::of gathers from a camera. Working textures and buffers are members, kept
 * between calls; sweep and release free the cached textures.
 */
#include "platform/render/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/Sprite.h"

namespace tess {
namespace {

// How far the bloom's light spreads, as a share of the picture's height per box pass at blur
// size 1.
constexpr float kSpread = 0.0125f;
// A halo is made at most this many pixels across its sprite (it is soft; detail is not needed).
constexpr int kHaloPixels = 48;
// The spread shape is about half as strong at the sprite's edge; this brings the rim to light.
constexpr float kHaloGain = 1.3f;

// Takes one byte of an ARGB pixel as 0..1: shift 16 is red, 8 green and 0 blue.
float channel(Uint32 argb, int shift) {
  return static_cast<float>((argb >> shift) & 0xFFu) * (1.0f / 255.0f);
}

// One box blur of radius r across and then down over an image of `channels` floats a pixel,
// light beyond the edges counting as dark.
void boxBlur(std::vector<float>& image, std::vector<float>& scratch, int w, int h, int channels,
             int r) {
  // The divisor stays 2r+1 even where the window hangs over an edge, which is what makes the
  // outside count as dark.
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  // One routine serves both directions: step is the distance between neighbours along a line, jump
  // the distance from one line to the next, both in floats.
  auto pass = [norm, r, channels](const float* from, float* to, int count, int lines, int step,
                                  int jump) {
    for (int line = 0; line < lines; ++line) {
      const float* in = from + static_cast<ptrdiff_t>(line) * jump;
      float* out = to + static_cast<ptrdiff_t>(line) * jump;
      for (int c = 0; c < channels; ++c) {
        float sum = 0.0f;
        for (int k = 0; k <= std::min(r, count - 1); ++k) sum += in[k * step + c];
        for (int i = 0; i < count; ++i) {
          out[i * step + c] = sum * norm;
          if (i + r + 1 < count) sum += in[(i + r + 1) * step + c];
          if (i - r >= 0) sum -= in[(i - r) * step + c];
        }
      }
    }
  };
  scratch.resize(image.size());
  pass(image.data(), scratch.data(), w, h, channels, channels * w);  // rows
  // The second pass swaps step and jump and writes back into image, so the result ends there and
  // scratch holds only the half-done rows.
  pass(scratch.data(), image.data(), h, w, channels * w, channels);  // columns
}

// A picture of white pixels with the given alphas (0..1), w x h.
SDL_Texture* whiteTexture(SDL_Renderer* renderer, const std::vector<float>& alpha, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const float a = std::clamp(
          alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)], 0.0f,
          1.0f);
      // The colour is full white so that a tint at draw time gives the glow's colour unchanged;
      // only the alpha varies. An alpha of 0.5 rounds to 128.
      row[x] = (static_cast<Uint32>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// The alpha of a sprite's picture, averaged down to w x h cells.
std::vector<float> shrunkAlpha(SDL_Surface* source, int w, int h) {
  std::vector<float> sum(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  std::vector<int> count(sum.size(), 0);
  SDL_LockSurface(source);
  for (int y = 0; y < source->h; ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                     static_cast<ptrdiff_t>(y) * source->pitch);
    // Integer scaling puts each source row into exactly one cell row: from 96 rows to 48, rows 0
    // and 1 go to cell 0. The caller keeps w and h no larger than the source, so cells aren't
    // skipped.
    const size_t cy = static_cast<size_t>(y * h / source->h);
    for (int x = 0; x < source->w; ++x) {
      const size_t i = cy * static_cast<size_t>(w) + static_cast<size_t>(x * w / source->w);
      // The alpha is read from the top byte, so the surface has to hold 32-bit pixels laid out as
      // ARGB.
      sum[i] += static_cast<float>(in[x] >> 24) * (1.0f / 255.0f);
      ++count[i];
    }
  }
  SDL_UnlockSurface(source);
  for (size_t i = 0; i < sum.size(); ++i) {
    if (count[i] > 0) sum[i] /= static_cast<float>(count[i]);
  }
  return sum;
}

}  // namespace

EffectSettings EffectSettings::of(const Camera* camera) {
  EffectSettings s;
  if (camera == nullptr) return s;
  for (const BloomEffect* b : camera->gameObject().GetComponents<BloomEffect>()) {
    // A bloom that is disabled or adds no light is passed over, so a later one on the same camera
    // can still be chosen. Its iteration count isn't tested here because drawBloom raises it to at
    // least 1.
    if (!b->isActiveAndEnabled() || b->intensity <= 0.0f) continue;
    s.bloom = true;
    s.bloomIntensity = b->intensity;
    s.bloomThreshold = b->threshold;
    s.bloomBlurSize = b->blurSize;
    s.bloomIterations = b->iterations;
    break;
  }
  for (const BlurEffect* b : camera->gameObject().GetComponents<BlurEffect>()) {
    // Unlike the bloom, a blur with no iterations counts as none at all.
    if (!b->isActiveAndEnabled() || b->blurSize <= 0.0f || b->iterations <= 0) continue;
    s.blur = true;
    s.blurSize = b->blurSize;
    s.blurIterations = b->iterations;
    s.blurDownsample = b->downsample;
    break;
  }
  return s;
}

ScreenEffects::~ScreenEffects() {
  release();
}

// Maps are emptied and pointers set to null after the textures are destroyed, so the destructor
// can run after an explicit release without freeing anything twice.
void ScreenEffects::release() {
  for (auto* cache : {&silhouettes_, &halos_}) {
    for (auto& [key, entry] : *cache) SDL_DestroyTexture(entry.texture);
    cache->clear();
  }
  for (SDL_Texture** t : {&sceneSmall_, &lightLayer_}) {
    if (*t != nullptr) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  for (SDL_Texture* t : blurTargets_) SDL_DestroyTexture(t);
  blurTargets_.clear();
}

void ScreenEffects::sweep() {
  for (auto* cache : {&silhouettes_, &halos_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      // The key is a bare address that may already be dead, so only the weak pointer is asked
      // whether the sprite lives.
      if (it->second.sprite.expired()) {
        SDL_DestroyTexture(it->second.texture);
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
}

SDL_Texture* ScreenEffects::cached(std::unordered_map<const Sprite*, Cached>& cache,
                                   const std::shared_ptr<Sprite>& sprite) const {
  auto it = cache.find(sprite.get());
  if (it == cache.end()) return nullptr;
  // An address alone doesn't prove a match; the weak pointer must still lead to this very sprite.
  if (it->second.sprite.lock() == sprite) return it->second.texture;
  // Another sprite now lives at the address of one that is gone.
  SDL_DestroyTexture(it->second.texture);
  cache.erase(it);
  return nullptr;
}

SDL_Texture* ScreenEffects::silhouette(SDL_Renderer* renderer,
                                       const std::shared_ptr<Sprite>& sprite,
                                       const Pixels& pixels) {
  if (SDL_Texture* t = cached(silhouettes_, sprite)) return t;
  // The pixels are fetched only after a cache miss. A failure here or in whiteTexture isn't
  // stored, so the next call tries again.
  SDL_Surface* source = pixels();
  if (source == nullptr) return nullptr;
  std::vector<float> alpha(static_cast<size_t>(source->w) * static_cast<size_t>(source->h));
  SDL_LockSurface(source);
  for (int y = 0; y < source->h; ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                     static_cast<ptrdiff_t>(y) * source->pitch);
    for (int x = 0; x < source->w; ++x)
      alpha[static_cast<size_t>(y) * static_cast<size_t>(source->w) + static_cast<size_t>(x)] =
          static_cast<float>(in[x] >> 24) * (1.0f / 255.0f);
  }
  SDL_UnlockSurface(source);
  SDL_Texture* texture = whiteTexture(renderer, alpha, source->w, source->h);
  if (texture != nullptr) silhouettes_[sprite.get()] = Cached{sprite, texture};
  return texture;
}

SDL_Texture* ScreenEffects::halo(SDL_Renderer* renderer, const std::shared_ptr<Sprite>& sprite,
                                 const Pixels& pixels) {
  if (SDL_Texture* t = cached(halos_, sprite)) return t;
  SDL_Surface* source = pixels();
  if (source == nullptr || source->w <= 0 || source->h <= 0) return nullptr;
  // The scale is capped at 1, so small sprites keep their size. A 96 x 24 sprite gets 0.5 and
  // becomes 48 x 12.
  const float scale = std::min(
      1.0f, static_cast<float>(kHaloPixels) / static_cast<float>(std::max(source->w, source->h)));
  // A very thin sprite could round to 0 on its short side, which would leave no cells and divide
  // by zero in the reach below.
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(source->w) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(source->h) * scale)));
  // The margin follows the longer side, so the halo is equally wide all round: 48 x 12 gives
  // ceil(14.4) = 15 and a picture of 78 x 42. At least 3 pixels leave room for three passes of
  // radius 1.
  const int pad = std::max(3, static_cast<int>(std::ceil(HALO_REACH * std::max(w, h))));
  const int pw = w + 2 * pad, ph = h + 2 * pad;
  const std::vector<float> shape = shrunkAlpha(source, w, h);
  std::vector<float> glow(static_cast<size_t>(pw) * static_cast<size_t>(ph), 0.0f), scratch;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      glow[static_cast<size_t>(y + pad) * static_cast<size_t>(pw) + static_cast<size_t>(x + pad)] =
          shape[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
  // Three box passes of a third of the margin each: a soft fall-off that ends at the margin.
  const int radius = std::max(1, pad / 3);
  // Each pass carries light at most radius pixels further, so three of them stay inside pad: 3 x 5
  // = 15 in the example.
  for (int pass = 0; pass < 3; ++pass) boxBlur(glow, scratch, pw, ph, 1, radius);
  // Values pushed above 1 inside the shape are cut back to 1 by whiteTexture.
  for (float& v : glow) v *= kHaloGain;
  SDL_Texture* texture = whiteTexture(renderer, glow, pw, ph);
  if (texture != nullptr) {
    // Stored as shares of the sprite's own sides, so the margin fits a quad of whatever size:
    // 15/48 = 0.3125 across and 15/12 = 1.25 up.
    const glm::vec2 reach(static_cast<float>(pad) / static_cast<float>(w),
                          static_cast<float>(pad) / static_cast<float>(h));
    halos_[sprite.get()] = Cached{sprite, texture, reach};
  }
  return texture;
}

void ScreenEffects::drawGlowBehind(SDL_Renderer* renderer, const std::shared_ptr<Sprite>& sprite,
                                   const Pixels& pixels, const glm::vec2 quad[4], bool flipX,
                                   bool flipY, const SDL_Color& glow) {
  SDL_Texture* texture = halo(renderer, sprite, pixels);
  if (texture == nullptr) return;
  // A texture from halo always has its entry in halos_, so this lookup finds one and doesn't add
  // an empty one.
  const glm::vec2 reach = halos_[sprite.get()].reach;
  // The margin is laid along the quad's own edges, not the screen's axes, so a turned sprite gets
  // a halo turned with it. An edge of 100 pixels with a reach of 0.3125 grows by 31.25 at both
  // ends.
  const glm::vec2 across = quad[1] - quad[0], up = quad[3] - quad[0];
  const glm::vec2 x = across * reach.x, y = up * reach.y;
  const glm::vec2 wide[4] = {quad[0] - x - y, quad[1] + x - y, quad[2] + x + y, quad[3] - x + y};
  drawQuad(renderer, texture, wide, flipX, flipY, glm::vec2(0.0f), glow, SDL_BLENDMODE_ADD);
}

void ScreenEffects::drawGlowOver(SDL_Renderer* renderer, const std::shared_ptr<Sprite>& sprite,
                                 const Pixels& pixels, const glm::vec2 quad[4], bool flipX,
                                 bool flipY, const glm::vec2& offset, const SDL_Color& glow) {
  SDL_Texture* texture = silhouette(renderer, sprite, pixels);
  if (texture == nullptr) return;
  // Half the glow over the shape, so that the picture still reads at the glow's height.
  const SDL_Color half{static_cast<Uint8>(glow.r / 2), static_cast<Uint8>(glow.g / 2),
                       static_cast<Uint8>(glow.b / 2), glow.a};
  // The sprite's scroll offset is passed on so that the light stays on its picture; the halo is
  // drawn with none.
  drawQuad(renderer, texture, quad, flipX, flipY, offset, half, SDL_BLENDMODE_ADD);
}

// Makes texture fit w x h, reusing it when the size is the same. Access isn't compared, so one
// texture must be asked for with the same access each time. On failure the caller's pointer is
// left null, not dangling.
bool ScreenEffects::ensureTarget(SDL_Renderer* renderer, SDL_Texture*& texture, int w, int h,
                                 int access) {
  if (texture != nullptr) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw == w && th == h) return true;
    SDL_DestroyTexture(texture);
  }
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (texture == nullptr) {
    log("The screen effects can't be drawn: no ", w, "x", h, " picture: ", SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return true;
}

ScreenEffects::Result ScreenEffects::apply(SDL_Renderer* renderer, SDL_Texture* picture, int w,
                                           int h, const EffectSettings& settings) {
  Result result;
  // Both steps draw into picture, so it must be a render target; the blur then reads the bloom's
  // light from it.
  result.bloomed = drawBloom(renderer, picture, w, h, settings);
  result.blurred = applyBlur(renderer, picture, w, h, settings);
  return result;
}

bool ScreenEffects::drawBloom(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h,
                              const EffectSettings& settings) {
  if (!settings.bloom) return false;
  // The light layer is an eighth of the picture; the threshold is taken on a copy twice as fine,
  // so that a small bright spot (a star) still passes it before it is averaged into the layer.
  const int sw = (w + LIGHT_SCALE - 1) / LIGHT_SCALE, sh = (h + LIGHT_SCALE - 1) / LIGHT_SCALE;
  // Sizes round up, so a narrow picture still has a cell, and the copy is exactly two pixels per
  // cell each way. 1920 x 1080 gives a layer of 240 x 135 and a copy of 480 x 270.
  const int fw = sw * 2, fh = sh * 2;
  const size_t count = static_cast<size_t>(sw) * static_cast<size_t>(sh);
  if (!ensureTarget(renderer, sceneSmall_, fw, fh, SDL_TEXTUREACCESS_TARGET)) return false;
  SDL_SetRenderTarget(renderer, sceneSmall_);
  // Without blending, the copy replaces what the last frame left in sceneSmall_.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  pixels_.resize(static_cast<size_t>(fw) * static_cast<size_t>(fh));
  // This reads from the current render target, so the copy above has to be drawn first.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), fw * 4) !=
      0)
    return false;
  // Only what is brighter than the threshold glows, fading in above it.
  light_.assign(count * 3, 0.0f);
  base_.assign(count * 3, 0.0f);
  const float threshold = std::max(settings.bloomThreshold, 0.0f);
  // This also keeps the division below from meeting zero.
  if (threshold >= 1.0f) return false;  // nothing is brighter than white
  // A white pixel gives a quarter of the intensity, so a cell of four white ones gives all of it.
  // With threshold 0.5 and intensity 1 the weight is 0.5, and a luma of 0.75 yields k = 0.125.
  const float weight = settings.bloomIntensity / (1.0f - threshold) * 0.25f;
  bool any = false;
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      const Uint32 argb =
          pixels_[static_cast<size_t>(y) * static_cast<size_t>(fw) + static_cast<size_t>(x)];
      const float r = channel(argb, 16), g = channel(argb, 8), b = channel(argb, 0);
      // The three weights add up to 1, so luma lies on the same 0..1 scale as the threshold.
      const float luma = 0.2126f * r + 0.7152f * g + 0.0722f * b;
      const size_t cell =
          static_cast<size_t>(y / 2) * static_cast<size_t>(sw) + static_cast<size_t>(x / 2);
      // The base is the plain average of the cell's four pixels, so it is gathered before dark
      // ones are skipped.
      base_[cell * 3 + 0] += r * 0.25f;
      base_[cell * 3 + 1] += g * 0.25f;
      base_[cell * 3 + 2] += b * 0.25f;
      if (luma <= threshold) continue;
      const float k = std::min(luma - threshold, 1.0f - threshold) * weight;
      light_[cell * 3 + 0] += r * k;
      light_[cell * 3 + 1] += g * k;
      light_[cell * 3 + 2] += b * k;
      any = true;
    }
  }
  // The buffer now serves as the light layer's pixels, a quarter as many as were read.
  pixels_.resize(count);
  if (!any) return false;

  const float size = std::max(settings.bloomBlurSize, 0.0f);
  // Tying the radius to the layer's height keeps the spread alike at other resolutions: size 1 on
  // 135 rows gives 1.69, rounded to 2.
  const int radius = std::clamp(static_cast<int>(std::lround(kSpread * size * sh)), 1, 32);
  // One pass more than asked, so between 2 and 5: a single box pass would show square edges.
  const int passes = std::clamp(settings.bloomIterations, 1, 4) + 1;
  for (int p = 0; p < passes; ++p) boxBlur(light_, scratch_, sw, sh, 3, radius);
  // Added as a screen: light over a dark part shows in full, over a part that is already bright
  // (the game's cream walls) only as far as there is room, so a bright room is not washed out.
  for (size_t i = 0; i < light_.size(); ++i) light_[i] *= 1.0f - std::min(base_[i], 1.0f);

  // Back to pixels, keeping the box around every lit one.
  int x0 = sw, y0 = sh, x1 = -1, y1 = -1;
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x);
      auto to8 = [](float v) { return static_cast<Uint32>(std::min(v, 1.0f) * 255.0f + 0.5f); };
      const Uint32 r = to8(light_[i * 3]), g = to8(light_[i * 3 + 1]), b = to8(light_[i * 3 + 2]);
      // Alpha is full because additive blending multiplies the colour by it.
      pixels_[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
      // The box starts inside out (x0 = sw, x1 = -1), so the first lit pixel sets both ends.
      if ((r | g | b) != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
  }
  // Light can pass the threshold and still vanish here, through rounding to 0 or over a white
  // base.
  if (x1 < 0) return false;
  if (!ensureTarget(renderer, lightLayer_, sw, sh, SDL_TEXTUREACCESS_STREAMING)) return false;
  // One dark pixel of margin, so that the stretched edge fades out instead of ending hard.
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(sw - 1, x1 + 1);
  y1 = std::min(sh - 1, y1 + 1);
  // x1 and y1 are the last pixels included, hence the added 1.
  const SDL_Rect box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  // The source starts at the box's corner but keeps the full row length as its pitch. Texels
  // outside the box may hold an older frame's light, so the draw below uses the same box.
  SDL_UpdateTexture(
      lightLayer_, &box,
      pixels_.data() + static_cast<size_t>(y0) * static_cast<size_t>(sw) + static_cast<size_t>(x0),
      sw * 4);
  SDL_SetTextureBlendMode(lightLayer_, SDL_BLENDMODE_ADD);
  // Drawing still goes to sceneSmall_ at this point, so the target must change before the light is
  // added.
  SDL_SetRenderTarget(renderer, picture);
  // The ratio isn't always 8: a width of 1001 has 126 cells of about 7.94 pixels. Using 8 would
  // shift the light away from its source.
  const float toBigX = static_cast<float>(w) / static_cast<float>(sw);
  const float toBigY = static_cast<float>(h) / static_cast<float>(sh);
  const SDL_FRect onPicture{static_cast<float>(box.x) * toBigX, static_cast<float>(box.y) * toBigY,
                            static_cast<float>(box.w) * toBigX, static_cast<float>(box.h) * toBigY};
  SDL_RenderCopyF(renderer, lightLayer_, &box, &onPicture);
  return true;
}

bool ScreenEffects::applyBlur(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h,
                              const EffectSettings& settings) {
  if (!settings.blur) return false;
  // Down to the picture's size divided by (1 + size) in halving steps, then back up; each
  // iteration repeats it. Linear filtering at every step averages neighbours: a soft blur.
  const float factor = (1.0f + settings.blurSize) *
                       static_cast<float>(1 << std::clamp(settings.blurDownsample - 1, 0, 4));
  std::vector<glm::ivec2> sizes;
  glm::ivec2 size(w, h);
  // With blurSize 3 and downsample 1 the factor is 4, so 1920 x 1080 goes down to 480 x 270;
  // downsample 2 doubles the factor.
  const glm::ivec2 smallest(std::max(1, static_cast<int>(static_cast<float>(w) / factor)),
                            std::max(1, static_cast<int>(static_cast<float>(h) / factor)));
  // Each side halves until it meets its smallest size and then waits for the other. Both are at
  // least 1, so the loop ends; the example gives 960 x 540 and 480 x 270.
  while (size.x > smallest.x || size.y > smallest.y) {
    size = glm::max(smallest, size / 2);
    sizes.push_back(size);
  }
  if (sizes.empty()) return false;
  // The list only grows, so a weaker blur leaves the extra targets for later use.
  if (blurTargets_.size() < sizes.size()) blurTargets_.resize(sizes.size(), nullptr);
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (!ensureTarget(renderer, blurTargets_[i], sizes[i].x, sizes[i].y, SDL_TEXTUREACCESS_TARGET))
      return false;
    // Every copy must overwrite its target; blending would mix in what an earlier step left there.
    SDL_SetTextureBlendMode(blurTargets_[i], SDL_BLENDMODE_NONE);
  }
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  const int iterations = std::clamp(settings.blurIterations, 1, 8);
  for (int it = 0; it < iterations; ++it) {
    SDL_Texture* from = picture;
    for (size_t i = 0; i < sizes.size(); ++i) {
      SDL_SetRenderTarget(renderer, blurTargets_[i]);
      SDL_RenderCopy(renderer, from, nullptr, nullptr);
      from = blurTargets_[i];
    }
    // Starts one above the smallest, which from already holds, and ends at -1, which stands for
    // the picture. Two sizes go picture, 0, 1, then 0, picture; a single size goes straight back.
    // The index is signed so that it can reach -1.
    for (int i = static_cast<int>(sizes.size()) - 2; i >= -1; --i) {
      SDL_Texture* to = i >= 0 ? blurTargets_[static_cast<size_t>(i)] : picture;
      SDL_SetRenderTarget(renderer, to);
      SDL_RenderCopy(renderer, from, nullptr, nullptr);
      from = to;
    }
  }
  return true;
}

}  // namespace tess
