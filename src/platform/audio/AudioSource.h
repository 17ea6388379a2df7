// A sound source on a scene object: one clip of its own (music, a kettle, an alarm) with a
// position, a loop flag and a start delay, plus any number of overlapping one-shots (effects).
// Positions follow the engine's real frame time (sound is not slowed by the time scale) and are
// moved on at the end of each frame; a sound started during a frame starts at that frame's end.
//
// A disabled source, or one on an inactive object, is silent and holds where it is; enabled
// again, it goes on from there (the music source is switched off while an advertisement shows
// and on again when it closes). Enabled with nothing held, a source with playOnAwake plays its
// clip.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace tess {

class AudioClip;

// One clip playing on a source, with the clock the audio service keeps for it.
struct AudioVoice {
  int id = 0;
  std::shared_ptr<const AudioClip> clip;
  double position = 0.0;  // seconds into the clip
  double delay = 0.0;     // seconds still to wait before it starts
  bool loop = false;
  float volumeScale = 1.0f;  // a one-shot's own scale
  long startFrame = -1;      // the frame it was started in (it advances from the next one)
  // What the backend was last told.
  bool started = false;
  bool paused = false;
  float volume = -1.0f;
};

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;  // silent, though it goes on playing

  ~AudioSource() override;

  // Plays the clip from the start (or from the position just set with setTime).
  void Play();
  // Plays the clip after this many seconds of real time.
  void PlayDelayed(float seconds);
  // Plays a clip once, over whatever else this source plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot; the position goes back to 0.
  void Stop();

  // Seconds into the clip; set, it moves the playing clip or gives the next Play its start.
  float time() const;
  void setTime(float seconds);
  // Something of this source sounds or waits to: not stopped, paused, disabled or ended.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // The volume it is heard at now: 0 while not playing, muted, or with every listener off.
  float audibleVolume() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the audio service.
  std::vector<AudioVoice>& voices() { return voices_; }
  bool hasMainVoice() const { return main_ != 0; }
  int mainVoice() const { return main_; }
  void voiceEnded(int id);
  void clearPendingStart();

 private:
  bool canPlay(const char* what) const;
  void startMain(double delay);
  AudioVoice* findVoice(int id);
  const AudioVoice* findVoice(int id) const;

  std::vector<AudioVoice> voices_;
  int main_ = 0;  // the voice of `clip`, 0 when it does not play
  bool paused_ = false;
  float pendingStart_ = 0.0f;  // the position the next Play starts at
};

}  // namespace tess
