// The sound clip loader (WAV and Ogg) and the sound components with their fields and the
// operations data may call (animation events, button bindings).
#include "platform/audio/audio_types.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

void registerAudioTypes() {
  Resources::registerLoader(std::type_index(typeid(AudioClip)), {".wav", ".ogg"},
                            [](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                              return AudioClip::fromFile(file);
                            });
  TypeRegistry::global()
      .add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .method("Play", &AudioSource::Play)
      .method("PlayDelayed", &AudioSource::PlayDelayed)
      .method("Pause", &AudioSource::Pause)
      .method("UnPause", &AudioSource::UnPause)
      .method("Stop", &AudioSource::Stop);
  TypeRegistry::global().add<AudioListener>("AudioListener");
}

}  // namespace tess
