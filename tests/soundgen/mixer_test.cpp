// The game's sound library reads every placeholder sound: as an effect clip of the right length,
// and the music also as a music track.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "soundgen/recipes.h"
#include "soundgen_testing.h"

namespace tess::soundgen {
namespace {

// The audio device is opened once for the whole suite and shared by each recipe's test through the
// static opened_. SetUp asserts on that flag, so without a device the test body is skipped.
class MixerReads : public ::testing::TestWithParam<Recipe> {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // no speakers needed, whoever runs the tests
    opened_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
              Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 1, 1024) == 0;
  }
  static void TearDownTestSuite() {
    if (opened_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void SetUp() override { ASSERT_TRUE(opened_) << "no audio device: " << SDL_GetError(); }

  static inline bool opened_ = false;
};

TEST_P(MixerReads, TheFileAsAClipOfItsOwnLength) {
  const Sound sound = GetParam().render();
  const auto bytes = encodeWav(sound);
  // The final 1 hands the SDL_RWops to the loader, which frees it even when loading fails. The
  // memory behind it stays owned by bytes.
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  int hz = 0;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&hz, &format, &channels);
  // Mix_OpenAudio may settle on another format than it was asked for, and alen counts bytes after
  // conversion to that format, so the length uses the queried values. At 44100 Hz, 16-bit mono,
  // 88200 bytes make one second.
  const double seconds =
      static_cast<double>(chunk->alen) / (hz * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  EXPECT_NEAR(seconds, sound.seconds(), 0.01);
  Mix_FreeChunk(chunk);

  if (GetParam().kind == Kind::Music) {
    // Music may be read from its source while it exists, so bytes must outlive it.
    Mix_Music* music =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    EXPECT_NE(music, nullptr) << Mix_GetError();
    if (music != nullptr) Mix_FreeMusic(music);
  }
}

INSTANTIATE_TEST_SUITE_P(Recipes, MixerReads, ::testing::ValuesIn(recipes()),
                         [](const ::testing::TestParamInfo<Recipe>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tess::soundgen
