// The effects drawn with and over the world's picture, all in one place:
//  - the glow of a sprite whose material colour is set: a soft halo of its shape in that colour,
//    drawn just before the sprite (so the sprite itself stays readable on top of its light), and
//    half the colour added over the sprite's own shape after it. The halo is the sprite's
//    silhouette spread once into a small picture, kept for as long as the sprite lives;
//  - the camera's bloom: the picture's parts brighter than its threshold, taken from a copy a
//    quarter of the picture's size, gathered into a layer an eighth of its size, spread by a few
//    box blurs on the CPU and added back over the picture as a screen (full over dark parts,
//    little over parts that are already bright), stretched with linear filtering, only over the
//    part of the screen that holds light;
//  - the camera's blur (the pause, the wrong-tap shake), last, so it softens the light too.
// A frame with no glowing sprite and no bloom pays nothing for them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tess {

class Camera;
class Sprite;

class ShownCopies;
class SoftwareTriangles;

// Draws a texture over a quad of target pixels (bottom-left, bottom-right, top-right, top-left),
// mirrored and scrolled as a sprite is, tinted by a colour, with a blend mode, cut to the
// target's viewport first. With `copies`, a picture (`picture`: its serial) shown upright at
// another size or mirrored is drawn from a copy kept at that size. `fill`: the picture is this
// one colour throughout, so its triangles need no texture. With `triangles` and `pixels` (the
// texture's pixels, asked for only then), a quad drawn as triangles in SDL's software renderer
// is drawn by SoftwareTriangles.
void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const glm::vec2 p[4], bool flipX,
              bool flipY, const glm::vec2& offset, const SDL_Color& color, SDL_BlendMode blend,
              ShownCopies* copies = nullptr, uint64_t picture = 0, const SDL_Color* fill = nullptr,
              SoftwareTriangles* triangles = nullptr,
              const std::function<SDL_Surface*()>* pixels = nullptr);
// A copy of the part `src` of a texture onto `dst` (target pixels), tinted and blended as set on
// the texture, cut to the target's viewport, from a kept copy where `copies` has one.
void drawCopy(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Rect src, SDL_FRect dst,
              SDL_RendererFlip flip, ShownCopies* copies, uint64_t picture);

// What the camera's effects ask of a frame, as plain values: the bloom's and the blur's
// settings, or none. A frame whose settings differ from the last one's is drawn again.
struct EffectSettings {
  bool bloom = false;
  float bloomIntensity = 0.0f;
  float bloomThreshold = 0.0f;
  float bloomBlurSize = 0.0f;
  int bloomIterations = 0;
  bool blur = false;
  float blurSize = 0.0f;
  int blurIterations = 0;
  int blurDownsample = 0;

  // The camera's first enabled bloom that adds light and first enabled blur with a size.
  static EffectSettings of(const Camera* camera);
  // True when the world must be drawn into a picture of its own for the effects to read.
  bool any() const { return bloom || blur; }
  friend bool operator==(const EffectSettings&, const EffectSettings&) = default;
};

class ScreenEffects {
 public:
  // The bloom's copy of the picture is this many times smaller on each side.
  static constexpr int LIGHT_SCALE = 8;
  // How far a halo reaches beyond its sprite, as a share of the sprite's longer side.
  static constexpr float HALO_REACH = 0.3f;

  ScreenEffects() = default;
  ScreenEffects(const ScreenEffects&) = delete;
  ScreenEffects& operator=(const ScreenEffects&) = delete;
  ~ScreenEffects();

  // Forgets every texture (before the renderer they belong to goes).
  void release();
  // Drops the halos and silhouettes of sprites that are gone.
  void sweep();

  // The pixels of a sprite as it is drawn, asked for only when a halo or silhouette is made.
  using Pixels = std::function<SDL_Surface*()>;

  // A sprite with a glowing material, at its quad in picture pixels: `glow` is the material's
  // colour times its alpha, with the sprite's alpha. The halo goes before the sprite is drawn,
  // the light over its shape after.
  void drawGlowBehind(SDL_Renderer* renderer, const std::shared_ptr<Sprite>& sprite,
                      const Pixels& pixels, const glm::vec2 quad[4], bool flipX, bool flipY,
                      const SDL_Color& glow);
  void drawGlowOver(SDL_Renderer* renderer, const std::shared_ptr<Sprite>& sprite,
                    const Pixels& pixels, const glm::vec2 quad[4], bool flipX, bool flipY,
                    const glm::vec2& offset, const SDL_Color& glow);

  struct Result {
    bool bloomed = false;
    bool blurred = false;
  };
  // Draws the bloom and then the blur into the picture (w x h pixels).
  Result apply(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h,
               const EffectSettings& settings);

 private:
  // The sprite's shape in white, its alpha kept.
  SDL_Texture* silhouette(SDL_Renderer* renderer, const std::shared_ptr<Sprite>& sprite,
                          const Pixels& pixels);
  // The shape spread into a soft white halo with a margin of HALO_REACH all round.
  SDL_Texture* halo(SDL_Renderer* renderer, const std::shared_ptr<Sprite>& sprite,
                    const Pixels& pixels);
  bool ensureTarget(SDL_Renderer* renderer, SDL_Texture*& texture, int w, int h, int access);
  bool drawBloom(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h,
                 const EffectSettings& settings);
  bool applyBlur(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h,
                 const EffectSettings& settings);

  struct Cached {
    std::weak_ptr<Sprite> sprite;
    SDL_Texture* texture = nullptr;
    glm::vec2 reach{0.0f};  // a halo's margin as a share of the sprite's width and height
  };
  SDL_Texture* cached(std::unordered_map<const Sprite*, Cached>& cache,
                      const std::shared_ptr<Sprite>& sprite) const;
  std::unordered_map<const Sprite*, Cached> silhouettes_;
  std::unordered_map<const Sprite*, Cached> halos_;

  SDL_Texture* sceneSmall_ = nullptr;  // the picture, small, for the bloom's threshold
  SDL_Texture* lightLayer_ = nullptr;  // the spread light, streamed from the CPU
  std::vector<SDL_Texture*> blurTargets_;
  std::vector<Uint32> pixels_;          // one small picture
  std::vector<float> light_, scratch_;  // the light in RGB floats
  std::vector<float> base_;             // the picture under the light, at the light's size
};

}  // namespace tess
