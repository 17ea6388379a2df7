// Text pictures for the world's text meshes and the interface's labels, drawn with SDL2_ttf in a
// font that covers Simplified and Traditional Chinese and English (WenQuanYi Micro Hei unless the
// setting TESS_FONT names another file). Lines are wrapped at spaces and between Chinese
// characters (never before a comma, a stop or a closing bracket, nor after an opening one), and
// aligned left, centred or right. A picture is kept by (text, pixel size,
// colour, wrap width, alignment), so a label that does not change is drawn by the font once; a
// picture unused for a few seconds of frames is let go. The colour's alpha is not part of the
// key: it is applied when the picture is drawn, so a fading label is not re-rendered.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace tess {

struct Color;

namespace Fonts {
// The font file in use: TESS_FONT, else the system's WenQuanYi Micro Hei.
const std::string& path();
// The font set to a pixel size: the file is opened once, and every call sets the size it asks
// for, so use the font before asking for another size. nullptr (and one log line, once) when
// there is none.
TTF_Font* get(int pixelSize);
}  // namespace Fonts

enum class TextAlign { Left, Center, Right };

struct TextKey {
  std::string text;
  int pixelSize = 32;
  uint8_t r = 255, g = 255, b = 255;
  int wrapWidth = 0;  // pixels; 0: no wrapping, lines break only at line breaks
  TextAlign align = TextAlign::Left;

  TextKey() = default;
  TextKey(std::string text, int pixelSize, const Color& color, int wrapWidth, TextAlign align);
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
  size_t operator()(const TextKey& k) const;
};

class TextCache {
 public:
  struct Entry {
    SDL_Surface* surface = nullptr;  // nullptr for empty text
    SDL_Texture* texture = nullptr;
    SDL_Renderer* textureOwner = nullptr;
    int lineCount = 0;
    long lastUsed = 0;
    uint64_t serial = 0;    // told apart from every other picture the cache has made
    bool tooLarge = false;  // wider or taller than the renderer's largest texture (said once)
  };

  TextCache() = default;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  // The process's cache, shared by every renderer.
  static TextCache& shared();

  // The picture of a text, rendered on first use. Its size is the text's size in pixels.
  const Entry& get(const TextKey& key);
  // The picture as a texture of `renderer`; nullptr for empty text.
  SDL_Texture* texture(const TextKey& key, SDL_Renderer* renderer);

  // The largest pixel size from `largest` down to `base` at which the text, wrapped at
  // wrapWidth, is no taller than maxHeight (or than it is at `base`, when that is taller): what a
  // label grows to when it may be drawn larger but must keep to its rectangle. Measured with the
  // font, not drawn, and remembered. `base` when no larger size fits.
  int fittedPixelSize(const std::string& text, int base, int largest, int wrapWidth, int maxHeight);

  // How many times the font drew a text picture (misses of the cache).
  long renderCount() const { return renders_; }
  size_t size() const { return entries_.size(); }
  // Ends a frame: pictures not used for `keepFrames` frames are let go.
  void endFrame();
  // Forgets the textures of a renderer that is going away (their pictures stay).
  void dropTextures(SDL_Renderer* renderer);
  void clear();

  static constexpr long keepFrames = 180;

 private:
  void release(Entry& e);
  std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
  // fittedPixelSize's question, to remember its answer.
  struct FitKey {
    std::string text;
    int base, largest, wrapWidth, maxHeight;
    friend bool operator==(const FitKey&, const FitKey&) = default;
  };
  struct FitKeyHash {
    size_t operator()(const FitKey& k) const;
  };
  std::unordered_map<FitKey, int, FitKeyHash> fitted_;
  long frame_ = 0;
  long renders_ = 0;
  uint64_t serials_ = 0;
};

// Splits text into lines no wider than wrapWidth pixels in that font (0: line breaks only).
std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int wrapWidth);

}  // namespace tess
