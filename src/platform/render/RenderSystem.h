// Drawing: every enabled renderer on an active object, back to front (sorting layer, order in the
// layer, then depth), through the main camera's view and projection, into a picture the size of
// the letterboxed screen; the screen effects (glow, bloom, blur: ScreenEffects.h); the interface
// canvas over it; then the picture is
// put on the output (a window, or a software surface when there is no window) with black bars
// where the output's shape differs from the game's portrait screen.
//
// A window draws every frame. A headless run draws nothing unless a picture is asked for
// (a screenshot), and then only in the frame that takes it.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"

namespace tess {

struct Rect;

class Renderer;
class ScreenEffects;
class Sprite;

// Where the game's logical screen sits on an output of another size: scaled to fit, centred.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;  // output pixels, top-left origin
  float scale = 1.0f;              // output pixels per logical pixel

  static Letterbox fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);
  // An output pixel (top-left origin) as a logical screen point (bottom-left origin).
  glm::vec2 toLogical(float outputX, float outputY, int logicalHeight) const;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class RenderSystem : public EngineService {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // Draws into a window (vsync when the driver offers it; the software renderer otherwise).
  bool attachWindow(SDL_Window* window);
  // Draws without a window into a software picture (0: the logical screen's size).
  bool attachSoftware(int outputWidth = 0, int outputHeight = 0);
  bool attached() const { return renderer_ != nullptr; }
  bool hasVsync() const { return vsync_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  glm::ivec2 outputSize() const;
  Letterbox letterbox() const;

  // Windows draw every frame; headless runs only when a picture is asked for.
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

  // Draws the frame now (and shows it in a window).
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
  };
  const FrameStats& lastFrame() const { return stats_; }

  // Something drawn over the scene's picture (after the blur) in logical screen pixels: the
  // interface canvas. The painter receives this system to use its drawing calls.
  using OverlayPainter = std::function<void(RenderSystem&)>;
  int addOverlay(OverlayPainter painter);
  void removeOverlay(int id);

  // Drawing calls for painters, in logical screen pixels (bottom-left origin).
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
  // A text picture placed in a rectangle with the text's alignment (0 left/bottom .. 1 right/top).
  void drawTextRect(SDL_Texture* texture, const glm::vec2& textSize, const glm::vec4& rect,
                    const glm::vec2& align, const Color& color);
  // Draws only inside this screen rectangle from now on (logical pixels); nullptr draws anywhere.
  void clipTo(const Rect* rect);
  // Output pixels per logical pixel for the frame being drawn (text is rendered at this scale).
  float pixelScale() const { return letterbox_.scale; }

 private:
  SDL_Texture* spriteTexture(const std::shared_ptr<Sprite>& sprite);
  void sweepTextures();
  void destroyRenderer();
  bool ensureTarget(SDL_Texture*& texture, int w, int h);
  void drawWorld(const glm::mat4& viewProjection);
  void finishCaptures();
  glm::vec2 toTarget(const glm::mat4& viewProjection, const glm::vec3& world, float& w) const;

  Engine& engine_;
  int hook_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* softwareSurface_ = nullptr;  // the output of a headless run
  SDL_Window* window_ = nullptr;
  bool vsync_ = false;
  bool drawEveryFrame_ = false;
  SDL_Texture* sceneTarget_ = nullptr;
  std::unique_ptr<ScreenEffects> effects_;  // glow, bloom and blur over the world's picture
  Letterbox letterbox_;
  FrameStats stats_;

  struct CachedTexture {
    std::weak_ptr<Sprite> sprite;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<const Sprite*, CachedTexture> textures_;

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
