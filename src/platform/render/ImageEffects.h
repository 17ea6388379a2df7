// The screen effects a camera can carry: blurs, blooms and light shafts. Each is a behaviour on
// the camera's object whose enabled flag game code switches and whose fields it sets (the pause
// blurs the picture with size 8 and two iterations, a wrong tap pulses the blur size). These
// classes hold the settings; render/ScreenEffects draws the blurs and blooms (light shafts are
// settings only, nothing draws them yet).
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;

// The common base, so that drawing code can find every effect of a camera in one query.
class ImageEffect : public Behaviour {
 public:
  ~ImageEffect() override = default;

 protected:
  ImageEffect() = default;
};

// A blur of the whole picture: the spread of one pass and how many passes are run.
class BlurEffect : public ImageEffect {
 public:
  float blurSize = 0.0f;
  int iterations = 1;
  // Each step halves the resolution the blur runs at (cheaper, softer).
  int downsample = 1;

 protected:
  BlurEffect() = default;
};

// The full-quality blur.
class Blur : public BlurEffect {};

// The cheaper blur a phone keeps on; the pause and the wrong-tap shake drive this one.
class FastBlur : public BlurEffect {};

// A glow around the picture's bright parts.
class BloomEffect : public ImageEffect {
 public:
  float intensity = 0.75f;
  // Brightness (luminance, 0..1) above which a pixel glows. The game's light palette puts its
  // cream walls near 0.93, so by default only white and glowing parts bloom.
  float threshold = 0.95f;
  float blurSize = 1.0f;
  int iterations = 2;

 protected:
  BloomEffect() = default;
};

class Bloom : public BloomEffect {};

class FastBloom : public BloomEffect {};

// Rays of light streaming from a point of the scene (a sun or a street lamp) across the picture.
class LightShafts : public ImageEffect {
 public:
  // The object the rays come from; the centre of the screen when empty.
  Handle<GameObject> sunTransform;
  Color sunColor = Color::white();
  float intensity = 1.0f;
  // How far the rays reach, as a share of the screen height.
  float radius = 0.75f;
  // Brightness above which a pixel casts rays (0..1).
  float threshold = 0.5f;
};

}  // namespace tess
