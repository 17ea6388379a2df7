/*
 * Keeps scaled or turned copies of textures, so a picture shown the same way frame after frame
 * need not be resampled each time. Both copy and turned build a key and go through lookUp, which
 * only notes the first request and makes the texture when the key returns in a later frame; null
 * means there is no copy to draw. The frame counter that endFrame moves drives both this waiting
 * and the dropping of unused entries, while bytes_ has to match the textures held.
 */
#include "platform/render/ShownCopies.h"

#include <functional>

namespace tess {

size_t ShownCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>{}(k.picture);
  for (int v :
       {k.textureW, k.textureH, k.src.x, k.src.y, k.src.w, k.src.h, k.flip, k.w, k.h, k.turn.step,
        k.turn.length, k.turn.height, k.turn.flip, k.turned ? 1 : 0, static_cast<int>(k.format)})
    h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

// Whether a copy under this key makes one under `o` needless. For an unturned picture any other
// unturned key of it does, and so does an equal key. Turned copies that differ only in step stand
// side by side, and give way when the length, height, flip or texture size changes.
bool ShownCopies::Key::replaces(const Key& o) const {
  if (o.picture != picture || o.turned != turned) return false;
  if (!turned) return true;
  return o.turn.length != turn.length || o.turn.height != turn.height || o.turn.flip != turn.flip ||
         o.textureW != textureW || o.textureH != textureH;
}

SDL_Texture* ShownCopies::lookUp(const Key& key, const std::function<SDL_Texture*()>& make) {
  auto [it, added] = entries_.try_emplace(key);
  Entry& e = it->second;
  if (added) {
    e.firstAsked = frame_;
    e.lastUsed = frame_;
    return nullptr;
  }
  e.lastUsed = frame_;
  if (e.texture != nullptr) return e.texture;
  // Asked again in the same frame (one picture drawn twice): not yet a size that holds.
  if (e.firstAsked == frame_) return nullptr;
  // Four bytes a pixel, the same sum dropIf takes off again: 200x100 counts as 80000.
  const size_t size = static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4;
  if (bytes_ + size > kMaxBytes) return nullptr;
  // The same picture shown at another size, or cut another way, and not in this frame: that
  // copy is no longer wanted.
  const Entry* asked = &e;
  // The entry being filled is skipped by its address, because an unturned key also replaces its
  // equal.
  dropIf([&](const auto& other) {
    return &other.second != asked && key.replaces(other.first) && other.second.lastUsed < frame_;
  });
  e.texture = make();
  if (e.texture == nullptr) {
    // Not possible here (no target textures): never asked again.
    e.firstAsked = frame_ + 1;
    return nullptr;
  }
  bytes_ += size;
  ++made_;
  return e.texture;
}

SDL_Texture* ShownCopies::copy(SDL_Renderer* renderer, SDL_Texture* texture, uint64_t picture,
                               const SDL_Rect& src, SDL_RendererFlip flip, int w, int h,
                               Uint32 format) {
  if (picture == 0 || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
  Key key{picture, 0, 0, src, static_cast<int>(flip), w, h};
  key.format = format;
  // The texture's size is part of the key, so a picture rasterised anew at another width does not
  // get a copy of its old texels.
  SDL_QueryTexture(texture, nullptr, nullptr, &key.textureW, &key.textureH);
  return lookUp(key, [&] { return make(renderer, texture, src, flip, w, h, format); });
}

SDL_Texture* ShownCopies::turned(SDL_Renderer* renderer, SDL_Texture* texture, uint64_t picture,
                                 const Turn& turn, int w, int h,
                                 const std::function<void()>& draw) {
  if (picture == 0 || w <= 0 || h <= 0) return nullptr;
  Key key{picture, 0, 0, SDL_Rect{0, 0, 0, 0}, 0, w, h, turn, true};
  SDL_QueryTexture(texture, nullptr, nullptr, &key.textureW, &key.textureH);
  return lookUp(key, [&]() -> SDL_Texture* {
    // A picture spinning round and round would pass every step: its copies are bounded, and the
    // steps beyond are drawn as they are.
    long turns = 0;
    // Counts the steps that would stand beside the new one; copies this key replaces are left out.
    for (const auto& [other, entry] : entries_)
      turns += entry.texture != nullptr && !key.replaces(other) && other.turned &&
                       other.picture == picture
                   ? 1
                   : 0;
    if (turns >= kMaxTurns) return nullptr;
    // The tint is set aside and put back around the drawing: left on, it would be baked into the
    // copy.
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_Texture* copy = drawInto(renderer, w, h, [&] {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      draw();
    });
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    return copy;
  });
}

SDL_Texture* ShownCopies::drawInto(SDL_Renderer* renderer, int w, int h,
                                   const std::function<void()>& draw, Uint32 format) {
  SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (copy == nullptr) return nullptr;
  // The viewport and clip are read before the switch, since changing the target can reset them,
  // and are put back after the old target returns.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderGetClipRect(renderer, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_BlendMode drawBlend;
  SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
  if (SDL_SetRenderTarget(renderer, copy) != 0) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // Starts fully transparent, so whatever `draw` leaves uncovered, such as the corners around a
  // turned picture, stays see-through.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  draw();
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderSetViewport(renderer, &viewport);
  // Passing a rectangle would switch clipping on even if it had been off, hence the null.
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer, drawBlend);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  return copy;
}

// Unlike turned, this leaves the source's tint and blend mode reset, so both must be set before
// the source itself is drawn again.
SDL_Texture* ShownCopies::make(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src,
                               SDL_RendererFlip flip, int w, int h, Uint32 format) {
  return drawInto(
      renderer, w, h,
      [&] {
        // The picture's own texels scaled, untinted: the tint and blending are the drawing's.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        if (flip == SDL_FLIP_NONE)
          SDL_RenderCopy(renderer, texture, &src, nullptr);
        else
          SDL_RenderCopyEx(renderer, texture, &src, nullptr, 0.0, nullptr, flip);
      },
      format);
}

template <typename Drop>
void ShownCopies::dropIf(Drop drop) {
  for (auto at = entries_.begin(); at != entries_.end();) {
    if (!drop(*at)) {
      ++at;
      continue;
    }
    if (at->second.texture != nullptr) {
      SDL_DestroyTexture(at->second.texture);
      bytes_ -= static_cast<size_t>(at->first.w) * static_cast<size_t>(at->first.h) * 4;
    }
    at = entries_.erase(at);
  }
}

void ShownCopies::endFrame() {
  // Moved first, so an entry used in the frame just ended counts as 1 frame unused below.
  ++frame_;
  // A copy asked for once and not again for a second is one of a picture that changes on (a
  // circling bird asks a new step of angle every frame): forgotten sooner, or such entries pile up.
  dropIf([this](const auto& entry) {
    const long unused = frame_ - entry.second.lastUsed;
    return unused > kKeepFrames || (entry.second.texture == nullptr && unused > kAskedFrames);
  });
}

void ShownCopies::forget(uint64_t picture) {
  dropIf([picture](const auto& entry) { return entry.first.picture == picture; });
}

// Has to run while the renderer still lives, since destroying an SDL renderer frees its textures
// too.
void ShownCopies::release() {
  for (auto& [key, e] : entries_) {
    if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
  bytes_ = 0;
}

// Entries that were only asked for hold no texture and are not counted.
size_t ShownCopies::kept() const {
  size_t n = 0;
  for (const auto& [key, e] : entries_) n += e.texture != nullptr ? 1 : 0;
  return n;
}

}  // namespace tess
