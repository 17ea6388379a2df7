// Drawing: every enabled renderer on an active object, back to front (sorting layer, order in the
// layer, then depth), through the main camera's view and projection, the screen effects (glow,
// bloom, blur: ScreenEffects.h), and the interface canvas over it, put on the output (a window,
// or a software surface when there is no window) with black bars where the output's shape
// differs from the game's portrait screen.
//
// Each frame is first planned: the list of everything it would draw (sprites with their quads,
// colours and pictures, texts, interface rectangles and clips, the effects' settings, the
// letterbox). Only a plan that differs from the last drawn one is drawn and presented; an
// unchanged frame keeps the picture on the screen and costs the planning alone. A frame that
// differs in a few small places (items of the same list whose quads, colours or pictures changed)
// keeps the whole picture in a texture of the letterboxed screen's size and draws only those
// places again, clipped to them, before the texture is copied out: the cost follows what moved.
// A frame that changed more is drawn straight onto the output, except when a bloom or blur has
// to read the world: then the world goes into that texture, which the effects change before it
// is copied out, and the interface goes straight onto the output.
//
// A window plans every frame. A headless run draws nothing unless a picture is asked for (a
// screenshot), and then only in the frame that takes it.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/Sprite.h"

namespace tess {

struct Rect;

class Renderer;
class ShownCopies;
class SoftwareTriangles;

// Where the game's logical screen sits on an output of another size: scaled to fit, centred.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;  // output pixels, top-left origin
  float scale = 1.0f;              // output pixels per logical pixel

  static Letterbox fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);
  // An output pixel (top-left origin) as a logical screen point (bottom-left origin).
  glm::vec2 toLogical(float outputX, float outputY, int logicalHeight) const;
  friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

// One thing a frame draws, in the order drawn; two frames with equal lists show the same picture.
struct DrawItem {
  enum class Kind : uint8_t {
    Quad,      // a picture over a quad of output pixels (a sprite, a text, an interface image)
    Part,      // the shown part of a filled interface image
    Sliced,    // a sliced interface image: `part` holds its border, `edge` its edges' scale
    Clip,      // draw only inside `clip` from here on
    NoClip,    // draw anywhere from here on
    WorldEnd,  // the world is done: the screen effects go here, the interface follows
    Veil       // `color` over the whole screen (the scene fader's overlay), blended or added
  };
  Kind kind = Kind::Quad;
  uint64_t picture = 0;  // the sprite's or the text picture's serial
  std::array<glm::vec2, 4> quad{};
  glm::vec4 rect{0.0f};  // Part: the image's rectangle (logical pixels); its shown share below
  glm::vec4 part{0.0f};
  glm::vec2 offset{0.0f};
  float edge = 0.0f;
  SDL_Color color{255, 255, 255, 255};
  SDL_Color glow{0, 0, 0, 0};
  bool flipX = false, flipY = false, additive = false, glows = false;
  float detail = 1.0f;  // the sprite's raster detail (SpriteRenderer::rasterDetail)
  SDL_Rect clip{0, 0, 0, 0};

  // What draws it, for the frame being drawn only (not compared: `picture` stands for it).
  std::shared_ptr<Sprite> sprite;
  SDL_Texture* text = nullptr;

  bool sameAs(const DrawItem& o) const;
};

// Everything a frame draws: equal plans, equal pictures.
struct FramePlan {
  Letterbox box;
  glm::ivec2 output{0};
  SDL_Color background{0, 0, 0, 255};
  EffectSettings effects;
  std::vector<DrawItem> items;

  bool sameAs(const FramePlan& o) const;
};

class RenderSystem : public EngineService {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // Knows the window before its renderer opens: from here on, sprites are rasterised in the
  // background at the size the window shows them, while the renderer is still being made.
  void prepareWindow(SDL_Window* window);
  // Draws into a window (the accelerated renderer, else the software one).
  bool attachWindow(SDL_Window* window);
  // Draws without a window into a software picture (0: the logical screen's size).
  bool attachSoftware(int outputWidth = 0, int outputHeight = 0);
  bool attached() const { return renderer_ != nullptr; }
  // Whether the renderer says it waits for the display's refresh (the frame clock caps the
  // frames at 60 a second whatever it says).
  bool hasVsync() const { return vsync_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  glm::ivec2 outputSize() const;
  Letterbox letterbox() const;

  // Windows plan every frame; headless runs draw only when a picture is asked for.
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

  // The frame's drawing step, in three parts a caller may run itself (a browser's frame loop):
  // plans the frame and answers whether it differs from the picture on the screen (or the
  // screen needs it again: a window uncovered or resized, a capture asked for);
  bool planFrame();
  // draws the planned frame and writes the captures asked for;
  void drawPlanned();
  // shows it in the window.
  void present();
  // The screen lost its picture (a window uncovered, resized or restored): draw the next frame.
  void invalidate() { invalidated_ = true; }
  // Plans, draws and shows the frame now, changed or not.
  void drawFrame();
  // Writes this frame's picture to a PNG file when the frame is drawn; `done` hears whether it
  // was written. A headless run gets a software output for it.
  void requestCapture(const std::filesystem::path& file, std::function<void(bool)> done = {});
  // Draws now and returns the output's picture (RGBA), for tests and captures.
  SurfacePtr renderPicture();
  static bool savePng(SDL_Surface* picture, const std::filesystem::path& file);

  // The renderers the next frame draws, back to front.
  static std::vector<Renderer*> drawList();

  struct FrameStats {
    int sprites = 0;
    int texts = 0;
    int interfaceItems = 0;
    int glows = 0;         // sprites drawn with a glowing material
    bool bloomed = false;  // the camera's bloom added light
    bool blurred = false;
    bool throughPicture = false;  // the world went through a picture of its own for the effects
    int redrawnRects = 0;         // only these places of the kept picture were drawn again (0: all)
    int backdropItems = 0;        // the leading items that came from the backdrop
    bool straight = false;  // drawn straight onto the output, no picture kept for small changes
  };
  // The last frame drawn.
  const FrameStats& lastFrame() const { return stats_; }
  // The width in pixels of the sprite's texture as last made; 0 before it is drawn.
  int textureWidth(const Sprite& sprite) const;
  // Frames planned and frames drawn since the renderer was attached.
  long framesPlanned() const { return framesPlanned_; }
  long framesDrawn() const { return framesDrawn_; }
  // The pictures kept at the size they are shown at.
  const ShownCopies& shownCopiesKept() const { return *shownCopies_; }

  // Something drawn over the scene's picture (after the blur) in logical screen pixels: the
  // interface canvas. The painter receives this system to use its drawing calls.
  using OverlayPainter = std::function<void(RenderSystem&)>;
  int addOverlay(OverlayPainter painter);
  void removeOverlay(int id);

  // Drawing calls for painters, in logical screen pixels (bottom-left origin); they add to the
  // frame being planned.
  // A sprite or texture stretched over a screen rectangle (x, y = bottom-left corner).
  void drawSpriteRect(const std::shared_ptr<Sprite>& sprite, const glm::vec4& rect,
                      const Color& color);
  // The share `part` (x0, y0, x1, y1 from the bottom-left, 0..1) of a sprite, drawn where it
  // falls when the whole sprite fills `rect` (a filled image).
  void drawSpritePart(const std::shared_ptr<Sprite>& sprite, const glm::vec4& rect,
                      const Color& color, const glm::vec4& part);
  // A sliced sprite in a rectangle: its edges (border: left, bottom, right, top in the picture's
  // pixels, drawn `edge` screen pixels per picture pixel) unstretched, its middle stretched.
  void drawSpriteSliced(const std::shared_ptr<Sprite>& sprite, const glm::vec4& rect,
                        const Color& color, const glm::vec4& border, float edge);
  // A text picture placed in a rectangle with the text's alignment (0 left/bottom .. 1 right/top);
  // `serial` tells the picture apart from every other (TextCache::Entry::serial).
  void drawTextRect(SDL_Texture* texture, uint64_t serial, const glm::vec2& textSize,
                    const glm::vec4& rect, const glm::vec2& align, const Color& color);
  // Draws only inside this screen rectangle from now on (logical pixels); nullptr draws anywhere.
  void clipTo(const Rect* rect);
  // Output pixels per logical pixel for the frame being planned (text is rendered at this scale).
  float pixelScale() const { return letterbox_.scale; }

 private:
  // The sprite's texture at the width it is shown at; `late` is set when an older texture
  // stands in while the right one is rasterised (after a resize); `info` tells what it shows;
  // `detail` rasterises it that many times finer than the screen's scale.
  struct CachedTexture;
  SDL_Texture* spriteTexture(const std::shared_ptr<Sprite>& sprite, bool& late,
                             const CachedTexture** info = nullptr, float detail = 1.0f);
  // One log line for each picture too large for the renderer.
  void warnTooLarge(const Sprite& sprite, int width, int height);
  // The sprite's pixels at the width its texture has, for the glow's halo and silhouette.
  SDL_Surface* spritePixels(const std::shared_ptr<Sprite>& sprite);
  void sweepTextures();
  void destroyRenderer();
  bool ensureTarget(SDL_Texture*& texture, int w, int h);
  void planWorld(const glm::mat4& viewProjection);
  void execute(const DrawItem& item);
  void drawSliced(SDL_Texture* texture, const DrawItem& item);
  // The output pixels an item may touch (letterboxed screen's pixels), cut to the screen.
  SDL_Rect bounds(const DrawItem& item) const;
  // The places where the planned frame differs from the one shown, in a few rectangles; false
  // when it differs throughout (another letterbox, background, effects or list of items).
  bool damage(std::vector<SDL_Rect>& rects) const;
  void finishCaptures();
  glm::vec2 toTarget(const glm::mat4& viewProjection, const glm::vec3& world, float& w) const;
  void setRasterScale(float scale);

  Engine& engine_;
  int hook_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* softwareSurface_ = nullptr;  // the output of a headless run
  SDL_Window* window_ = nullptr;
  bool vsync_ = false;
  bool drawEveryFrame_ = false;
  // The world's picture while effects need one, or the whole frame's, kept while only small
  // places of it change.
  SDL_Texture* sceneTarget_ = nullptr;
  bool pictureKept_ = false;
  Uint32 targetFormat_ = SDL_PIXELFORMAT_ARGB8888;  // of the kept pictures (ensureTarget)
  // With the software renderer: the background and the leading items that stood still in the
  // last two frames drawn (a sky, a street), kept as a picture the frame starts from.
  SDL_Texture* backdrop_ = nullptr;
  std::vector<DrawItem> backdropItems_;  // what it holds (pictures let go)
  Letterbox backdropBox_;
  SDL_Color backdropBackground_{0, 0, 0, 255};
  // The number of leading items of the planned frame the backdrop holds, made anew when they
  // changed; 0 for none.
  size_t backdrop();
  bool software_ =
      false;  // SDL's software renderer                // sceneTarget_ holds the frame shown
  const SDL_Rect* redrawn_ = nullptr;       // the place being drawn again: clips stay inside it
  std::vector<SDL_Rect> itemBounds_;        // the planned items' places (bounds) while drawn
  std::unique_ptr<ScreenEffects> effects_;  // glow, bloom and blur over the world's picture
  // Pictures kept at the size they are shown at (SDL's software renderer only).
  std::unique_ptr<ShownCopies> shownCopies_;
  ShownCopies* shownCopies() const { return software_ ? shownCopies_.get() : nullptr; }
  // Turned pictures' triangles, drawn faster than SDL's software filler draws them.
  std::unique_ptr<SoftwareTriangles> triangles_;
  Letterbox letterbox_;
  FrameStats stats_;
  FrameStats planStats_;
  FramePlan plan_;   // the frame being planned or drawn
  FramePlan shown_;  // the frame on the screen (its pictures let go)
  bool haveShown_ = false;
  bool invalidated_ = false;
  bool late_ = false;  // a stand-in texture was drawn: draw again when the right one is made
  long framesPlanned_ = 0;
  long framesDrawn_ = 0;
  float rasterScale_ = 1.0f;  // output pixels per picture pixel the sprites are rasterised at

  struct CachedTexture {
    std::weak_ptr<Sprite> sprite;
    uint64_t serial = 0;
    int width = 0;  // the raster's width
    SDL_Texture* texture = nullptr;
    SurfacePtr pixels;     // kept only for sprites that glow
    bool empty = false;    // no pixel shows
    bool opaque = false;   // every pixel shows in full
    bool uniform = false;  // every pixel is `colour`
    SDL_Color colour{255, 255, 255, 255};
  };
  std::unordered_map<const Sprite*, CachedTexture> textures_;
  glm::ivec2 maxTexture_{8192, 8192};  // the largest texture the renderer takes
  std::unordered_set<uint64_t> tooLarge_;

  struct Capture {
    std::filesystem::path file;
    std::function<void(bool)> done;
  };
  std::vector<Capture> captures_;
  SurfacePtr lastPicture_;
  bool keepPicture_ = false;

  std::vector<std::pair<int, OverlayPainter>> overlays_;
  int nextOverlay_ = 1;
};

}  // namespace tess
