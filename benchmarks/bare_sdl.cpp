// The floor the game is measured against: a bare SDL2 program that only starts the video, opens
// the same portrait window with the same renderer and presents one cleared frame (--frames N: N
// of them, as fast as they go, for the cost of presenting a frame; --quads N: each frame also
// draws N alpha-blended 32x32 copies of one picture, spread over the window and moving, for the
// cost of a frame with something in it). It prints the milliseconds from its start to the first
// presented frame. SDL_RENDER_DRIVER=software picks the software renderer, as the game does on a
// machine without a graphics device.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  int frames = 1;
  int quads = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) {
      frames = std::max(1, std::atoi(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--quads") == 0) {
      quads = std::max(0, std::atoi(argv[i + 1]));
    } else {
      std::fprintf(stderr, "usage: bare_sdl [--frames N] [--quads N]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: no display available (%s)\n", SDL_GetError());
    return 2;
  }
  SDL_Rect usable{0, 0, 1080, 1920};
  SDL_GetDisplayUsableBounds(0, &usable);
  const float scale = std::min(usable.w * 0.9f / 1080.0f, usable.h * 0.9f / 1920.0f);
  SDL_Window* window = SDL_CreateWindow(
      "Tessarine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(1080 * scale),
      static_cast<int>(1920 * scale), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                 SDL_RENDERER_TARGETTEXTURE)
                        : nullptr;
  if (window != nullptr && renderer == nullptr)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 2;
  }
  // The picture: a round spot, opaque in the middle and fading to clear at the edge.
  SDL_Texture* spot = nullptr;
  if (quads > 0) {
    constexpr int side = 32;
    Uint32 pixels[side * side];
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const float dx = (x + 0.5f) / side - 0.5f;
        const float dy = (y + 0.5f) / side - 0.5f;
        const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) * 2.0f, 0.0f, 1.0f);
        pixels[y * side + x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0x00f0a040u;
      }
    }
    spot =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (spot == nullptr || SDL_UpdateTexture(spot, nullptr, pixels, side * 4) != 0) {
      std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
      return 2;
    }
    SDL_SetTextureBlendMode(spot, SDL_BLENDMODE_BLEND);
  }
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  auto drawFrame = [&](int frame) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int q = 0; q < quads; ++q) {
      // A fixed scatter (Weyl sequences) that drifts a pixel a frame.
      const float u = std::fmod(q * 0.6180339f + frame * 0.0013f, 1.0f);
      const float v = std::fmod(q * 0.7548776f + frame * 0.0007f, 1.0f);
      const SDL_FRect to{u * (width - 32), v * (height - 32), 32.0f, 32.0f};
      SDL_RenderCopyF(renderer, spot, nullptr, &to);
    }
    SDL_RenderPresent(renderer);
  };
  drawFrame(0);
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("first frame presented after %.1f ms\n", ms);
  for (int i = 1; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
    }
    drawFrame(i);
  }
  if (spot != nullptr) SDL_DestroyTexture(spot);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
