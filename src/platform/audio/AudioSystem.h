// The audio service of an engine: the sources and listeners in the world, the backend that
// plays them, and the clock of every voice. Once per frame (at the frame's end) it moves each
// playing voice on by the frame's real time, wraps loops, ends one-shot and non-looping clips,
// starts delayed voices when their wait is over, and tells the backend what changed: start,
// stop, pause and resume (source paused, disabled, on an inactive object, or the listeners'
// pause) and volume (source volume and mute, the listeners' volume and switch).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Engine.h"

namespace tess {

class AudioListener;
class AudioSource;
struct AudioVoice;

class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  // Moves every sounding voice over to another backend, at its position.
  void setBackend(std::unique_ptr<AudioBackend> backend);

  void add(AudioSource& source);
  void remove(AudioSource& source);
  void add(AudioListener& listener);
  void remove(AudioListener& listener);

  int newVoiceId() { return nextVoice_++; }
  // Listeners exist and none is enabled on an active object.
  bool listenersOff() const;
  // Tells the backend the state of this source's voices now (after a call of game code).
  void push(AudioSource& source);
  // Stops a voice on the backend if it was started there.
  void silence(AudioVoice& voice);

  // One frame: advance by `seconds` of real time, then push every source.
  void advance(double seconds);
  // Takes the sound device opened in the background, once it is open.
  void adoptOpenedMixer();
  // Begins opening the device asked for in the background at the start of this engine's second
  // frame, when the first one is on the screen.
  void openMixerAfterFirstFrame();

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  int nextVoice_ = 1;
  int hook_ = 0;
  int startHook_ = 0;
};

namespace Audio {
// Plays through SDL_mixer from now on (this engine and the next ones); false, with one log line,
// when no sound device opens, and then the silent backend stays.
bool useMixerBackend();
// The same, with the library loaded and the device opened on another thread, begun on the
// engine's second frame (looking for a sound card can take a tenth of a second, and neither is
// needed to show the first frame): the engine plays silently, with the same clocks, until the
// device is open, and then moves its voices over at their positions. Where there are no threads
// the device is opened at once.
void useMixerBackendSoon();
// Plays nothing from now on (the default: headless runs and tests).
void useSilentBackend();
// Puts a backend of one's own under the current engine (tests watch what it is told).
void setBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& backend();
}  // namespace Audio

}  // namespace tess
