// The volume screen ("SetVolume"): two sliders that both set the game's one volume setting, their
// percentage labels, the music switch button with its two pictures, and a sample sound that plays
// for two seconds after the last slider move.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class AudioSource;
class Button;
class Slider;
class Text;

class ControlSound : public Behaviour {
 public:
  Handle<AudioSource> asound;        // the sample sound
  Handle<Slider> bgsoundslider;      // music slider 0..1
  Handle<Slider> effectsoundslider;  // effect slider 0..1
  Handle<Text> bgsoundtxt;           // music percentage label
  Handle<Text> effectsoundtxt;       // effect percentage label
  Handle<Button> btn;                // music switch; its Image shows onmusic or offmusic
  std::string onmusic;               // picture of the switch with music on
  std::string offmusic;              // picture of the switch with music off
  float timeElapsed = 0.0f;          // seconds since the last slider move
  bool isPlaying = false;            // the sample sound plays

  // How long the sample plays after the last slider move, in seconds.
  static constexpr float SAMPLE_SECONDS = 2.0f;

  void Start() override;
  void Update() override;

  void ChangeMusic(bool on);
  void MusicClick();
  // The music slider moved.
  void ConPreSound();
  // The effect slider moved.
  void ConEffectSound();
  void OnBackClicked();
  void OnVolumeClicked();

  // "25%": a share 0..1 as a whole percentage.
  static std::string percentText(float share);

 private:
  // Both sliders set the one volume: the setting, the music and the sample.
  void applyVolume(float volume, const Handle<Text>& label);
  void showMusicPicture(bool on);
};

}  // namespace tess
