// SDL_mixer, reached through a table of its functions. The desktop build opens the library when
// a sound device is first opened (the game does that after its first frame) rather than at
// start-up: it brings a dozen libraries of its own (fluidsynth, glib's object system, readline,
// Berkeley DB, OpenMP, jack ...) that the first frame has no use for, and loading them took
// about a fifth of the start-up's memory. The browser build links SDL_mixer in as before.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace tess {

class MixerLibrary {
 public:
  // The library's functions, opened once for the process on the first call (from any thread);
  // nullptr, with the reason in `error`, when it cannot be opened or lacks a function.
  static const MixerLibrary* get(std::string& error);
  // Whether the library has been opened in this process (start-up leaves it closed).
  static bool opened();

  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_Quit) quit = nullptr;
  decltype(&Mix_OpenAudio) openAudio = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_QuerySpec) querySpec = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
  decltype(&Mix_LoadMUS_RW) loadMusic = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_FreeMusic) freeMusic = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_PlayMusic) playMusic = nullptr;
  decltype(&Mix_SetMusicPosition) setMusicPosition = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_HaltMusic) haltMusic = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_PauseMusic) pauseMusic = nullptr;
  decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_PlayingMusic) playingMusic = nullptr;

 private:
  MixerLibrary() = default;
  bool load(std::string& error);
};

}  // namespace tess
