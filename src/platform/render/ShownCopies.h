// Copies of pictures kept at the size (and mirroring) they are shown at, for SDL's software
// renderer: it stretches a scaled copy again on every frame (and mirrors a flipped one through a
// temporary surface), where a copy made once is a plain blit from then on. A copy is made the
// second drawn frame a picture is asked for at that size, so a picture whose size changes every
// frame (a sprite growing) is drawn scaled as before and never pays for copies it would throw
// away. A copy is let go when its picture is kept at another size or cut another way (and was
// not drawn so in this frame), when it has not been used for a while, or when its picture goes.
// A picture turned in the screen's plane (a swaying balloon) keeps a copy for each step of angle
// it is shown at, since SDL's triangle filler pays two divisions for every pixel of a turned
// quad; the copies of one picture at one size stand together, each let go only when unused.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace tess {

class ShownCopies {
 public:
  ShownCopies() = default;
  ~ShownCopies() { release(); }
  ShownCopies(const ShownCopies&) = delete;
  ShownCopies& operator=(const ShownCopies&) = delete;

  // The part `src` of `texture` (the picture `picture`), mirrored by `flip`, at w x h pixels;
  // nullptr when the copy is not kept (yet): draw the texture itself then. Made with the
  // renderer's own scaling, so a copy shows what a scaled copy shows. Keeps the renderer's
  // target, viewport, clip and drawing colour as they were. `format`: the copy's pixel format (an
  // opaque picture's copy in the output's format is drawn as a plain memory copy).
  SDL_Texture* copy(SDL_Renderer* renderer, SDL_Texture* texture, uint64_t picture,
                    const SDL_Rect& src, SDL_RendererFlip flip, int w, int h,
                    Uint32 format = SDL_PIXELFORMAT_ARGB8888);
  // The picture turned: a clear w x h copy into which `draw` draws it (the copy is the renderer's
  // target then, blending off, untinted), told apart from the picture's other turns by `turn`
  // (its step of angle, size and mirroring). nullptr when not kept (yet): draw it directly then.
  struct Turn {
    int step = 0, length = 0, height = 0, flip = 0;
  };
  SDL_Texture* turned(SDL_Renderer* renderer, SDL_Texture* texture, uint64_t picture,
                      const Turn& turn, int w, int h, const std::function<void()>& draw);
  // A frame was drawn: copies not used for `kKeepFrames` drawn frames are let go.
  void endFrame();
  // The picture is gone: its copies go with it.
  void forget(uint64_t picture);
  void release();

  size_t kept() const;                 // copies held now
  long made() const { return made_; }  // copies made since the start
  size_t bytes() const { return bytes_; }

  // Drawn frames a copy is kept unused; and the memory all copies may take.
  static constexpr long kKeepFrames = 120;
  static constexpr size_t kMaxBytes = size_t{64} << 20;
  // The turned copies one picture at one size may keep (a sway of ten degrees takes about 25).
  static constexpr long kMaxTurns = 64;
  // Drawn frames a copy asked for once waits to be asked again before it is forgotten.
  static constexpr long kAskedFrames = 60;

 private:
  // Lets go of every copy `drop` picks (its texture and its share of `bytes_`).
  template <typename Drop>
  void dropIf(Drop drop);

  struct Key {
    uint64_t picture;
    int textureW, textureH;
    SDL_Rect src;
    int flip, w, h;
    Turn turn{};  // a turned copy's angle and size; step 0 with `turned` false for the others
    bool turned = false;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    bool operator==(const Key& o) const {
      return picture == o.picture && textureW == o.textureW && textureH == o.textureH &&
             src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
             flip == o.flip && w == o.w && h == o.h && turned == o.turned &&
             turn.step == o.turn.step && turn.length == o.turn.length &&
             turn.height == o.turn.height && turn.flip == o.turn.flip && format == o.format;
    }
    // Whether a copy under this key stands for what `o` showed, so that `o` is no longer wanted
    // once this one is made: the same picture, upright at another size or cut, or turned at
    // another size (its other angles stay).
    bool replaces(const Key& o) const;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr: asked for once, not made yet
    long firstAsked = 0;
    long lastUsed = 0;
  };
  SDL_Texture* make(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                    SDL_RendererFlip flip, int w, int h, Uint32 format);
  // The copy under `key`, made by `make` the second drawn frame it is asked for.
  SDL_Texture* lookUp(const Key& key, const std::function<SDL_Texture*()>& make);
  // A clear w x h target texture into which `draw` draws (the renderer's state kept).
  static SDL_Texture* drawInto(SDL_Renderer* renderer, int w, int h,
                               const std::function<void()>& draw,
                               Uint32 format = SDL_PIXELFORMAT_ARGB8888);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  long frame_ = 0;
  long made_ = 0;
  size_t bytes_ = 0;
};

}  // namespace tess
