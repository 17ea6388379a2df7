/*
 * Fills one process-wide table of SDL_mixer function pointers and hands it out. The first call to
 * get runs load behind a once-flag and keeps the outcome in statics, so later calls return the
 * same table or the same reason for failure. With Emscripten, load takes the addresses of linked
 * functions; elsewhere it looks each one up by name in a library loaded at run time. The pointers
 * are usable only once get has returned the table.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL_loadso.h>

#include <atomic>
#include <mutex>

namespace tess {
namespace {

// Kept apart from the statics in get so that opened can be asked from any thread without starting
// a load or waiting for one. It stays false until a load has succeeded.
std::atomic<bool> libraryOpened{false};

#ifndef __EMSCRIPTEN__
// The function `name` of the library into `f`; false (and `name` in `missing`) when it has none.
template <class F>
bool bindFunction(void* library, F& f, const char* name, std::string& missing) {
  // F is deduced from the table's member, but the lookup goes by the string alone: the compiler
  // cannot notice a name paired with the wrong member.
  f = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  if (f == nullptr && missing.empty()) missing = name;
  return f != nullptr;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
  static std::once_flag once;
  static MixerLibrary library;
  static bool ok = false;
  static std::string failure;
  // Callers arriving during the load block here until it ends, so ok and failure are settled
  // before they are read below and need no lock. A failed load also uses up the flag and is not
  // tried again.
  std::call_once(once, [] {
    ok = library.load(failure);
    libraryOpened.store(ok);
  });
  if (!ok) {
    error = failure;
    return nullptr;
  }
  return &library;
}

bool MixerLibrary::opened() {
  return libraryOpened.load();
}

bool MixerLibrary::load(std::string& error) {
#ifdef __EMSCRIPTEN__
  // Linked in: the table holds the functions themselves.
  init = &Mix_Init;
  quit = &Mix_Quit;
  openAudio = &Mix_OpenAudio;
  closeAudio = &Mix_CloseAudio;
  querySpec = &Mix_QuerySpec;
  allocateChannels = &Mix_AllocateChannels;
  loadWav = &Mix_LoadWAV_RW;
  loadMusic = &Mix_LoadMUS_RW;
  quickLoadRaw = &Mix_QuickLoad_RAW;
  freeChunk = &Mix_FreeChunk;
  freeMusic = &Mix_FreeMusic;
  playChannelTimed = &Mix_PlayChannelTimed;
  playMusic = &Mix_PlayMusic;
  setMusicPosition = &Mix_SetMusicPosition;
  haltChannel = &Mix_HaltChannel;
  haltMusic = &Mix_HaltMusic;
  pause = &Mix_Pause;
  resume = &Mix_Resume;
  pauseMusic = &Mix_PauseMusic;
  resumeMusic = &Mix_ResumeMusic;
  volume = &Mix_Volume;
  volumeMusic = &Mix_VolumeMusic;
  playing = &Mix_Playing;
  playingMusic = &Mix_PlayingMusic;
  (void)error;
  return true;
#else
  // Kept for the rest of the process, as a linked library would be.
  void* library = SDL_LoadObject(TESS_MIXER_LIBRARY);
  if (library == nullptr) {
    error =
        std::string("SDL_mixer (") + TESS_MIXER_LIBRARY + ") cannot be loaded: " + SDL_GetError();
    return false;
  }
  std::string missing;
  bool all = bindFunction(library, init, "Mix_Init", missing);
  // Unlike &&, &= still evaluates its right side after a miss, so the remaining lookups run. If
  // Mix_PlayMusic and Mix_Playing were both absent, all would end false and missing would hold
  // Mix_PlayMusic, the earlier one.
  all &= bindFunction(library, quit, "Mix_Quit", missing);
  all &= bindFunction(library, openAudio, "Mix_OpenAudio", missing);
  all &= bindFunction(library, closeAudio, "Mix_CloseAudio", missing);
  all &= bindFunction(library, querySpec, "Mix_QuerySpec", missing);
  all &= bindFunction(library, allocateChannels, "Mix_AllocateChannels", missing);
  all &= bindFunction(library, loadWav, "Mix_LoadWAV_RW", missing);
  all &= bindFunction(library, loadMusic, "Mix_LoadMUS_RW", missing);
  all &= bindFunction(library, quickLoadRaw, "Mix_QuickLoad_RAW", missing);
  all &= bindFunction(library, freeChunk, "Mix_FreeChunk", missing);
  all &= bindFunction(library, freeMusic, "Mix_FreeMusic", missing);
  all &= bindFunction(library, playChannelTimed, "Mix_PlayChannelTimed", missing);
  all &= bindFunction(library, playMusic, "Mix_PlayMusic", missing);
  all &= bindFunction(library, setMusicPosition, "Mix_SetMusicPosition", missing);
  all &= bindFunction(library, haltChannel, "Mix_HaltChannel", missing);
  all &= bindFunction(library, haltMusic, "Mix_HaltMusic", missing);
  all &= bindFunction(library, pause, "Mix_Pause", missing);
  all &= bindFunction(library, resume, "Mix_Resume", missing);
  all &= bindFunction(library, pauseMusic, "Mix_PauseMusic", missing);
  all &= bindFunction(library, resumeMusic, "Mix_ResumeMusic", missing);
  all &= bindFunction(library, volume, "Mix_Volume", missing);
  all &= bindFunction(library, volumeMusic, "Mix_VolumeMusic", missing);
  all &= bindFunction(library, playing, "Mix_Playing", missing);
  all &= bindFunction(library, playingMusic, "Mix_PlayingMusic", missing);
  if (!all) {
    error = std::string("SDL_mixer (") + TESS_MIXER_LIBRARY + ") has no " + missing +
            ": it is older than the game needs";
    // Pointers already bound dangle after this; returning false makes get withhold the table.
    SDL_UnloadObject(library);
    return false;
  }
  return true;
#endif
}

}  // namespace tess
