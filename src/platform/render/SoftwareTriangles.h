// Textured triangles for SDL's software renderer, giving the pixels its own triangle filler gives
// (SDL 2.26: vertices on whole pixels, pixel centres, the top-left rule, nearest texels, the same
// integer blending), at a fraction of the cost: SDL divides twice at every pixel of a triangle's
// box, where this steps its texel across each row. A turned picture (a swinging shirt, a rocking
// bud) is drawn this way every frame it turns.
//
// The renderer's target cannot be written directly, so the place the triangles cover is read
// back into a scratch texture, the triangles are drawn over it there, and it is copied back
// unblended: the read and the copy are plain row copies.
#pragma once

#include <SDL.h>

namespace tess {

class SoftwareTriangles {
 public:
  SoftwareTriangles() = default;
  ~SoftwareTriangles() { release(); }
  SoftwareTriangles(const SoftwareTriangles&) = delete;
  SoftwareTriangles& operator=(const SoftwareTriangles&) = delete;

  // Draws the triangles (`count` indices into `vertices`, three a triangle) of `texture`, whose
  // pixels are `pixels`, with `blend`, onto the renderer's target as SDL_RenderGeometry would.
  // False when this cannot stand in for it (another renderer, picture format, blend mode,
  // viewport or scale; colours that differ between vertices; coordinates SDL's filler would
  // overflow on); nothing is drawn then.
  bool draw(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* pixels,
            const SDL_Vertex* vertices, const int* indices, int count, SDL_BlendMode blend);
  // Lets the scratch texture go (before its renderer goes).
  void release();
  // Triangles drawn here since the start.
  long drawn() const { return drawn_; }

  // The drawing itself: the triangles over `target`, ARGB8888 pixels (`pitch` bytes a row) that
  // hold the place `region` of the renderer's target, each pixel cut to `clip` (target pixels).
  // `source` is ARGB8888. False, drawing nothing, where `draw` would refuse the triangles.
  static bool fill(const SDL_Vertex* vertices, const int* indices, int count,
                   const SDL_Surface* source, SDL_BlendMode blend, Uint32* target, int pitch,
                   const SDL_Rect& region, const SDL_Rect& clip);
  // The target pixels the triangles may touch (their whole pixels' box).
  static SDL_Rect box(const SDL_Vertex* vertices, const int* indices, int count);

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
  long drawn_ = 0;
};

}  // namespace tess
