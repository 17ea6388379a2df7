#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TESS_MAP_FONT 1
#endif

#include "platform/engine/Color.h"
#include "platform/engine/Log.h"

namespace tess {
namespace {

constexpr const char* knownFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The first source that answers wins: the environment variable, the bundled font, the known path,
// then fontconfig. The variable's value isn't checked here, so a wrong path shows up when the font
// is opened. An empty result means no font was found.
std::string findSystemFont() {
  if (const char* env = std::getenv("TESS_FONT"); env != nullptr && *env != '\0') return env;
#ifdef TESS_BUNDLED_FONT
  // The browser build carries its font in its own file system.
  return TESS_BUNDLED_FONT;
#endif
  // With an error code the check returns false on a failure instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(knownFontPath, ec)) return knownFontPath;
  // A fixed command: nothing from outside the game goes into it.
  std::string found;
  if (FILE* pipe = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) found += buffer;
    pclose(pipe);
  }
  return found;
}

// The font's bytes for as long as the font is open. The CJK font is several megabytes and
// FreeType reads it in small scattered pieces: through stdio that is thousands of seek and read
// calls at start-up, so the file is mapped (pages come in as glyphs need them), or read whole in
// one call where there is no mapping.
class FontFile {
 public:
  FontFile() = default;
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  ~FontFile() { release(); }

  // False with a reason when the file cannot be read.
  bool load(const std::string& path, std::string& why) {
    release();
#ifdef TESS_MAP_FONT
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      why = "it cannot be opened";
      return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        st.st_size > std::numeric_limits<int>::max()) {
      ::close(fd);
      why = "it is not a readable font file";
      return false;
    }
    void* at = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (at != MAP_FAILED) {
      mapped_ = at;
      size_ = static_cast<size_t>(st.st_size);
      return true;
    }
#endif
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (in == nullptr) {
      why = SDL_GetError();
      return false;
    }
    const Sint64 size = SDL_RWsize(in);
    if (size > 0 && size <= std::numeric_limits<int>::max()) {
      bytes_.resize(static_cast<size_t>(size));
      bytes_.resize(SDL_RWread(in, bytes_.data(), 1, bytes_.size()));
    }
    SDL_RWclose(in);
    if (bytes_.empty()) {
      why = "it is empty or cannot be read";
      return false;
    }
    return true;
  }

  // A stream over the bytes, for TTF_OpenFontRW (which closes the stream, not the bytes).
  SDL_RWops* stream() const {
    if (mapped_ != nullptr) return SDL_RWFromConstMem(mapped_, static_cast<int>(size_));
    return SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  }

 private:
  void release() {
#ifdef TESS_MAP_FONT
    if (mapped_ != nullptr) ::munmap(mapped_, size_);
#endif
    mapped_ = nullptr;
    size_ = 0;
    bytes_.clear();
  }

  void* mapped_ = nullptr;
  size_t size_ = 0;
  std::vector<unsigned char> bytes_;
};

// The font file is opened once; each text is drawn after setting the font to its pixel size.
struct FontState {
  FontFile file;  // declared first: it outlives the font drawn from it
  TTF_Font* font = nullptr;
  int size = 0;
  // Set after the first failure, so that later requests return at once and the reason is logged a
  // single time.
  bool failed = false;
  ~FontState() {
    if (font != nullptr) TTF_CloseFont(font);
  }
};

FontState& fontState() {
  static FontState s;
  return s;
}

// Decodes the UTF-8 code point at text[i] and moves i past it (a broken byte counts as one).
char32_t nextCodePoint(const std::string& text, size_t& i) {
  const auto c = static_cast<unsigned char>(text[i]);
  // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3 A9 one
  // byte follows: 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives U+00E9.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  ++i;
  // The length check ends a sequence cut off by the end of the text.
  while (extra-- > 0 && i < text.size())
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return cp;
}

// Chinese (and other East Asian) text may break between any two characters.
bool breaksAnywhere(char32_t cp) {
  // In Unicode these are the blocks from the CJK radicals to the unified ideographs (kana
  // included), the compatibility ideographs, the full-width and half-width forms, and the Hangul
  // syllables.
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0xAC00 && cp <= 0xD7AF);
}

// Chinese punctuation that must not start a line (commas, stops, closing brackets) or end one
// (opening brackets): it stays with the character beside it.
bool noBreakBefore(char32_t cp) {
  static constexpr std::u32string_view closing = U"，。、；：？！）」』》〉】〕…—～·％,.;:?!)%";
  return closing.find(cp) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t cp) {
  static constexpr std::u32string_view opening = U"（「『《〈【〔“‘(";
  return opening.find(cp) != std::u32string_view::npos;
}

char32_t lastCodePoint(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx; stepping back over them and one byte more reaches
  // the lead byte of the last character. The callers pass text that isn't empty.
  size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  if (start > 0) --start;
  return nextCodePoint(text, start);
}

int textWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  // An empty or unmeasurable string counts as 0 wide, so it fits any line.
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

struct Token {
  std::string text;
  bool space = false;
};

// Cuts a paragraph into the pieces between which a line may break: words, single East Asian
// characters and single spaces or tabs. Punctuation is joined to its neighbour first, so
// "你好,world" becomes "你", "好," and "world".
std::vector<Token> tokenize(const std::string& paragraph) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < paragraph.size();) {
    const size_t start = i;
    const char32_t cp = nextCodePoint(paragraph, i);
    const std::string piece = paragraph.substr(start, i - start);
    const bool space = cp == U' ' || cp == U'\t';
    const bool alone = breaksAnywhere(cp);
    // Tested before the word rule below, because these marks bind to East Asian characters as well
    // as to words.
    if (!space && !tokens.empty() && !tokens.back().space && !tokens.back().text.empty() &&
        (noBreakBefore(cp) || noBreakAfter(lastCodePoint(tokens.back().text)))) {
      tokens.back().text += piece;
      continue;
    }
    if (!space && !alone && !tokens.empty() && !tokens.back().space &&
        !tokens.back().text.empty()) {
      // Extend a word, unless the previous token is a lone Chinese character.
      size_t j = 0;
      // The first character decides, not the last: in "好," the last one is a comma, yet a word
      // that follows must start a token of its own.
      const char32_t last = nextCodePoint(tokens.back().text, j);
      if (!breaksAnywhere(last)) {
        tokens.back().text += piece;
        continue;
      }
    }
    tokens.push_back({piece, space});
  }
  return tokens;
}

// Breaks a word too wide for a line between its characters; a punctuation mark that may not start
// a line hangs past the end of the one before instead.
void splitWide(TTF_Font* font, const std::string& word, int wrapWidth,
               std::vector<std::string>& lines, std::string& line) {
  for (size_t i = 0; i < word.size();) {
    const size_t start = i;
    const char32_t cp = nextCodePoint(word, i);
    const std::string piece = word.substr(start, i - start);
    // The test for an empty line puts at least one character on each line, so even a width
    // narrower than a single letter ends. Full lines go to lines; the remainder stays in line for
    // the caller to continue.
    if (!line.empty() && !noBreakBefore(cp) && !noBreakAfter(lastCodePoint(line)) &&
        textWidth(font, line + piece) > wrapWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += piece;
  }
}

}  // namespace

namespace Fonts {

const std::string& path() {
  static const std::string p = findSystemFont();
  return p;
}

TTF_Font* get(int pixelSize) {
  FontState& s = fontState();
  pixelSize = std::clamp(pixelSize, 1, 1024);
  if (s.font != nullptr) {
    if (s.size != pixelSize && TTF_SetFontSize(s.font, pixelSize) == 0) s.size = pixelSize;
    return s.font;
  }
  if (s.failed) return nullptr;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    log("Text can't be drawn: the font library didn't start: ", TTF_GetError());
    s.failed = true;
    return nullptr;
  }
  if (path().empty()) {
    log("Text can't be drawn: no font found; install fonts-wqy-microhei or set TESS_FONT");
    s.failed = true;
    return nullptr;
  }
  if (std::string why; !s.file.load(path(), why)) {
    log("Text can't be drawn: the font \"", path(), "\" couldn't be read: ", why);
    s.failed = true;
    return nullptr;
  }
  s.font = TTF_OpenFontRW(s.file.stream(), 1, pixelSize);
  if (s.font == nullptr) {
    log("Text can't be drawn: the font \"", path(), "\" couldn't be opened: ", TTF_GetError());
    s.failed = true;
    return nullptr;
  }
  s.size = pixelSize;
  return s.font;
}

}  // namespace Fonts

std::vector<std::string> wrapText(TTF_Font* font, const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  // "<=" lets the text after a final newline count as a line: "a\n" gives "a" and an empty line,
  // and an empty text gives one empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    // Drops the carriage return of a Windows line ending, which would otherwise be measured and
    // drawn.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (wrapWidth <= 0 || font == nullptr) {
      lines.push_back(paragraph);
    } else {
      // Spaces are held back until the next word is known to fit. They vanish at a line break, at
      // the start of a line and at the end of a paragraph.
      std::string line, pendingSpace;
      for (const Token& t : tokenize(paragraph)) {
        if (t.space) {
          if (!line.empty()) pendingSpace += t.text;
          continue;
        }
        if (line.empty()) {
          if (textWidth(font, t.text) > wrapWidth)
            splitWide(font, t.text, wrapWidth, lines, line);
          else
            line = t.text;
        } else if (textWidth(font, line + pendingSpace + t.text) <= wrapWidth) {
          line += pendingSpace + t.text;
        } else {
          lines.push_back(line);
          line.clear();
          if (textWidth(font, t.text) > wrapWidth)
            splitWide(font, t.text, wrapWidth, lines, line);
          else
            line = t.text;
        }
        pendingSpace.clear();
      }
      lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

// Values are brought into range here so that requests which draw alike share an entry. Colour
// channels are rounded to bytes, 0.5 becoming 128, and alpha is left out: the glyphs are drawn
// opaque in the text's colour.
TextKey::TextKey(std::string text_, int pixelSize_, const Color& color, int wrapWidth_,
                 TextAlign align_)
    : text(std::move(text_)),
      pixelSize(std::max(1, pixelSize_)),
      r(static_cast<uint8_t>(std::clamp(color.r, 0.0f, 1.0f) * 255.0f + 0.5f)),
      g(static_cast<uint8_t>(std::clamp(color.g, 0.0f, 1.0f) * 255.0f + 0.5f)),
      b(static_cast<uint8_t>(std::clamp(color.b, 0.0f, 1.0f) * 255.0f + 0.5f)),
      wrapWidth(std::max(0, wrapWidth_)),
      align(align_) {}

size_t TextKeyHash::operator()(const TextKey& k) const {
  size_t h = std::hash<std::string>()(k.text);
  // Each value is mixed with the shifted hash so far, so the order of the fields matters and
  // swapping two of them gives another hash.
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.pixelSize));
  mix((static_cast<size_t>(k.r) << 16) | (static_cast<size_t>(k.g) << 8) | k.b);
  mix(static_cast<size_t>(k.wrapWidth));
  mix(static_cast<size_t>(k.align));
  return h;
}

TextCache::~TextCache() {
  clear();
}

TextCache& TextCache::shared() {
  static TextCache cache;
  return cache;
}

const TextCache::Entry& TextCache::get(const TextKey& key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  Entry e;
  e.lastUsed = frame_;
  e.serial = ++serials_;
  TTF_Font* font = Fonts::get(key.pixelSize);
  // Without a font or text the entry is stored with no surface, and texture() answers nullptr for
  // it.
  if (font != nullptr && !key.text.empty()) {
    ++renders_;
    const std::vector<std::string> lines = wrapText(font, key.text, key.wrapWidth);
    const SDL_Color color{key.r, key.g, key.b, 255};
    std::vector<SDL_Surface*> pictures;
    int width = 0;
    for (const auto& line : lines) {
      // An empty line has no picture but keeps its place in the list, since the index sets the
      // line's height on the surface.
      SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), color);
      pictures.push_back(s);
      if (s != nullptr) width = std::max(width, s->w);
    }
    const int skip = TTF_FontLineSkip(font);
    const int height = skip * static_cast<int>(lines.size());
    if (width > 0 && height > 0) {
      e.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (e.surface != nullptr) {
        // Transparent text colour, so soft glyph edges blend towards the text's own colour.
        SDL_FillRect(e.surface, nullptr, SDL_MapRGBA(e.surface->format, key.r, key.g, key.b, 0));
      }
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
      SDL_Surface* s = pictures[i];
      if (s == nullptr) continue;
      if (e.surface != nullptr) {
        int x = 0;
        if (key.align == TextAlign::Center) x = (width - s->w) / 2;
        if (key.align == TextAlign::Right) x = width - s->w;
        SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
        // Copies the glyphs' pixels with their alpha as they are; blending would mix them with the
        // fill beneath.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, e.surface, &dst);
      }
      SDL_FreeSurface(s);
    }
    e.lineCount = static_cast<int>(lines.size());
  }
  return entries_.emplace(key, e).first->second;
}

SDL_Texture* TextCache::texture(const TextKey& key, SDL_Renderer* renderer) {
  const Entry& found = get(key);
  auto& e = const_cast<Entry&>(found);
  if (e.surface == nullptr) return nullptr;
  if (e.texture != nullptr && e.textureOwner != renderer) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (e.texture == nullptr) {
    // Never a texture larger than the renderer takes (its software renderer names no bound).
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    const int maxW = info.max_texture_width > 0 ? info.max_texture_width : 8192;
    const int maxH = info.max_texture_height > 0 ? info.max_texture_height : 8192;
    if (e.surface->w > maxW || e.surface->h > maxH) {
      // The text's start, cut between characters.
      size_t cut = std::min<size_t>(key.text.size(), 40);
      while (cut > 0 && cut < key.text.size() && (key.text[cut] & 0xC0) == 0x80) --cut;
      if (!e.tooLarge)
        log("The text \"", key.text.substr(0, cut), "\" (", e.surface->w, "x", e.surface->h,
            ") is larger than the renderer's largest texture (", maxW, "x", maxH, "): not drawn");
      e.tooLarge = true;
      return nullptr;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer, e.surface);
    e.textureOwner = renderer;
    if (e.texture != nullptr) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  return e.texture;
}

size_t TextCache::FitKeyHash::operator()(const FitKey& k) const {
  size_t h = std::hash<std::string>()(k.text);
  for (int v : {k.base, k.largest, k.wrapWidth, k.maxHeight})
    h ^= static_cast<size_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

// Finds the largest of a few sizes above base at which the wrapped text fits maxHeight and no word
// grows too wide for a line. Returns base when none fits or when there is no room to grow. Each
// answer is remembered by its full set of inputs, as every trial wraps and measures the whole
// text.
int TextCache::fittedPixelSize(const std::string& text, int base, int largest, int wrapWidth,
                               int maxHeight) {
  base = std::max(1, base);
  if (largest <= base || text.empty()) return base;
  FitKey key{text, base, largest, wrapWidth, maxHeight};
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;

  auto height = [&](int pixels) {
    TTF_Font* font = Fonts::get(pixels);
    if (font == nullptr) return 0;
    return TTF_FontLineSkip(font) * static_cast<int>(wrapText(font, text, wrapWidth).size());
  };
  // The widest word: a size that would break a word between its letters is not larger text.
  std::string flat = text;
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  const std::vector<Token> words = tokenize(flat);
  auto widestWord = [&](int pixels) {
    TTF_Font* font = Fonts::get(pixels);
    int widest = 0;
    if (font != nullptr)
      for (const Token& t : words)
        if (!t.space) widest = std::max(widest, textWidth(font, t.text));
    return widest;
  };
  // Text that is too tall or has too wide a word even at base sets the limit itself, so larger
  // sizes are compared with what base already takes up. A wordRoom of 0 means the text isn't
  // wrapped and words have no limit.
  const int room = std::max(maxHeight, height(base));
  const int wordRoom = wrapWidth > 0 ? std::max(wrapWidth, widestWord(base)) : 0;
  // A few steps from the largest size down: enough to use the room, few fonts to open.
  constexpr int STEPS = 4;
  int answer = base;
  for (int i = 0; i < STEPS; ++i) {
    // From base 20 and largest 40 the sizes tried are 40, 35, 30 and 25; 20 is the answer left if
    // none of them fits.
    const int pixels = largest - (largest - base) * i / STEPS;
    if (pixels <= base) break;
    if (height(pixels) <= room && (wordRoom == 0 || widestWord(pixels) <= wordRoom)) {
      answer = pixels;
      break;
    }
  }
  // Labels that change every second (a timer) would otherwise pile up answers.
  if (fitted_.size() > 4096) fitted_.clear();
  fitted_.emplace(key, answer);
  return answer;
}

void TextCache::release(Entry& e) {
  if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
  if (e.surface != nullptr) SDL_FreeSurface(e.surface);
  // Clears the freed pointers, so releasing the same entry again does nothing.
  e = Entry{};
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A lookup sets lastUsed to the current frame, so an entry is dropped once more than
    // keepFrames frames have ended without one.
    if (frame_ - it->second.lastUsed > keepFrames) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// To be called before the renderer is destroyed: SDL destroys a renderer's textures along with it,
// and the pointers kept here would dangle. The surfaces stay, so another renderer can make its
// textures from them without drawing the text again.
void TextCache::dropTextures(SDL_Renderer* renderer) {
  for (auto& [key, e] : entries_) {
    if (e.textureOwner == renderer && e.texture != nullptr) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
      e.textureOwner = nullptr;
    }
  }
}

void TextCache::clear() {
  for (auto& [key, e] : entries_) release(e);
  entries_.clear();
  fitted_.clear();
}

}  // namespace tess
