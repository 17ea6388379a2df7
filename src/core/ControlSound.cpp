/*
 * Runs a volume screen on which two sliders set one shared volume. Start() fills the controls from
 * GlobalObject, and a slider move goes through applyVolume(), which updates the game, the sample
 * sound and that slider's label. isPlaying and timeElapsed link applyVolume() to Update(), which
 * stops the sample once the sliders have rested.
 */
#include "core/ControlSound.h"

#include <cmath>

#include "core/GlobalObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tess {

std::string ControlSound::percentText(float share) {
  // Rounds to the nearest whole percent: 0.456 gives "46%".
  return std::to_string(std::lround(share * 100.0f)) + "%";
}

void ControlSound::Start() {
  GlobalObject* game = GlobalObject::Instance();
  // Showing the setting is not a slider move: the sample stays quiet until the player moves one.
  if (Slider* music = bgsoundslider.get()) {
    music->SetValueWithoutNotify(game->bgmVolume);
    if (Text* label = bgsoundtxt.get()) label->text = percentText(music->value);
  }
  if (Slider* effects = effectsoundslider.get()) {
    effects->SetValueWithoutNotify(game->bgmVolume);
    // The effect label shows the music slider too: both stand for the one volume.
    if (Text* label = effectsoundtxt.get())
      label->text = percentText(bgsoundslider ? bgsoundslider->value : effects->value);
  }
  if (AudioSource* sample = asound.get()) sample->Stop();
  // Passes the current value back in, so the setting stays as it is and only the button's picture
  // is brought in line.
  ChangeMusic(game->musicOn);
}

void ControlSound::Update() {
  if (!isPlaying) return;
  timeElapsed += Time::deltaTime();
  // Measures the time since the last slider change, not since the sample began.
  if (timeElapsed > SAMPLE_SECONDS) {
    if (AudioSource* sample = asound.get()) sample->Stop();
    isPlaying = false;
  }
}

void ControlSound::showMusicPicture(bool on) {
  if (Button* button = btn.get()) {
    if (Image* picture = button->gameObject().GetComponent<Image>())
      picture->spriteName = on ? onmusic : offmusic;
  }
}

void ControlSound::ChangeMusic(bool on) {
  GlobalObject::Instance()->musicOn = on;
  showMusicPicture(on);
}

void ControlSound::MusicClick() {
  ChangeMusic(!GlobalObject::Instance()->musicOn);
}

void ControlSound::applyVolume(float volume, const Handle<Text>& label) {
  // Play() is called only for the first change, so that dragging does not restart the sample at
  // every step.
  if (!isPlaying) {
    if (AudioSource* sample = asound.get()) sample->Play();
    isPlaying = true;
  }
  // Each change restarts the countdown, which keeps the sample sounding during a drag.
  timeElapsed = 0.0f;
  GlobalObject* game = GlobalObject::Instance();
  game->bgmVolume = volume;
  game->SetBGMVolume(volume);
  // The sample has its own volume, set here so that the player hears the level being chosen.
  if (AudioSource* sample = asound.get()) sample->volume = volume;
  if (Text* text = label.get()) text->text = percentText(volume);
}

void ControlSound::ConPreSound() {
  if (Slider* music = bgsoundslider.get()) applyVolume(music->value, bgsoundtxt);
}

void ControlSound::ConEffectSound() {
  if (Slider* effects = effectsoundslider.get()) applyVolume(effects->value, effectsoundtxt);
}

void ControlSound::OnBackClicked() {
  SceneManager::LoadScene("HomeScene");
}

void ControlSound::OnVolumeClicked() {
  SceneManager::LoadScene("SetVolume");
}

}  // namespace tess
