// What plays the sound. The audio service keeps every voice's clock (delay, position, loop,
// end) from the engine's real frame time, the same for every backend; a backend only renders
// the voices it is told about. A voice is one clip playing on one source (the source's own clip
// or one of its one-shots), known to the backend by its number.
#pragma once

#include <memory>

namespace tess {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  // Starts a voice `from` seconds into the clip; a looping voice goes on from the clip's start.
  virtual void start(int voice, const std::shared_ptr<const AudioClip>& clip, double from,
                     bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  // Volume 0..1.
  virtual void setVolume(int voice, float volume) = 0;
  // Once per frame, after the service has moved every voice on.
  virtual void update() {}
};

// Plays nothing: headless runs and tests. Positions still advance, in the service.
class SilentBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  void start(int, const std::shared_ptr<const AudioClip>&, double, bool, float) override {}
  void stop(int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void setVolume(int, float) override {}
};

}  // namespace tess
