// tess_artsheet: draws every sprite under assets/resources/sprites/ into one PNG, each scaled into
// a cell of a checkered grid (so transparency shows) with its name and size in pixels below it.
//   tess_artsheet <out.png> [cell pixels, default 200] [columns, default 8] [name prefix]
// With a prefix only the sprites whose file name starts with it are drawn (e.g. "drawing_").
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLabelHeight = 18;
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

void fillChecker(SDL_Surface* sheet) {
  const int square = 10;
  for (int y = 0; y < sheet->h; y += square) {
    for (int x = 0; x < sheet->w; x += square) {
      SDL_Rect r{x, y, square, square};
      Uint8 grey = ((x + y) / square) % 2 ? 200 : 235;
      SDL_FillRect(sheet, &r, SDL_MapRGB(sheet->format, grey, grey, grey));
    }
  }
}

// Draws one sprite into the cell at (x, y); false when the file does not load.
bool drawCell(SDL_Surface* sheet, TTF_Font* font, const fs::path& file, int x, int y, int cell) {
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
  if (loaded == nullptr) {
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), IMG_GetError());
    return false;
  }
  SDL_Surface* sprite = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
  double k = std::min({1.0, (cell - 8.0) / sprite->w, (cell - 8.0) / sprite->h});
  int w = static_cast<int>(sprite->w * k), h = static_cast<int>(sprite->h * k);
  SDL_Rect to{x + (cell - w) / 2, y + (cell - h) / 2, w, h};
  SDL_BlitScaled(sprite, nullptr, sheet, &to);
  if (font != nullptr) {
    std::string label =
        file.stem().string() + " " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{0, 0, 0, 255});
    SDL_Rect at{x + 2, y + cell, text->w, text->h};
    SDL_BlitSurface(text, nullptr, sheet, &at);
    SDL_FreeSurface(text);
  }
  SDL_FreeSurface(sprite);
  SDL_FreeSurface(loaded);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tess_artsheet <out.png> [cell pixels] [columns] [name prefix]\n");
    return 2;
  }
  int cell = argc > 2 ? std::max(40, std::atoi(argv[2])) : 200;
  int columns = argc > 3 ? std::max(1, std::atoi(argv[3])) : 8;
  const std::string prefix = argc > 4 ? argv[4] : "";
  std::vector<fs::path> files;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(TESS_ASSETS_DIR) / "resources" / "sprites"))
    if (entry.path().extension() == ".svg" && entry.path().filename().string().starts_with(prefix))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) return 1;

  TTF_Init();
  TTF_Font* font = TTF_OpenFont(kFont, 13);
  int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
      0, columns * cell, rows * (cell + kLabelHeight), 32, SDL_PIXELFORMAT_RGBA32);
  fillChecker(sheet);
  int failed = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    int x = static_cast<int>(i % columns) * cell,
        y = static_cast<int>(i / columns) * (cell + kLabelHeight);
    failed += drawCell(sheet, font, files[i], x, y, cell) ? 0 : 1;
  }
  int saved = IMG_SavePNG(sheet, argv[1]);
  if (saved != 0) std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
  SDL_FreeSurface(sheet);
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
  return saved == 0 && failed == 0 ? 0 : 1;
}
