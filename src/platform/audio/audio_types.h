// Registration of the audio folder: the clip loader and the sound components.
#pragma once

namespace tess {
void registerAudioTypes();
}
