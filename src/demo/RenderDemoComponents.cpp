/*
 * Animates a camera blur and a sprite's texture offset, both recomputed in Update. BlurPulse
 * derives its blur from the real clock and stores no progress; OffsetScroller adds to the offset
 * held by the renderer.
 */
#include "demo/RenderDemoComponents.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/SpriteRenderer.h"

namespace tess {

void BlurPulse::Update() {
  Camera* camera = Camera::main();
  BlurEffect* blur = camera != nullptr ? camera->GetComponent<BlurEffect>() : nullptr;
  // A period of zero would divide by zero below.
  if (blur == nullptr || period <= 0.0f) return;
  const float phase = std::fmod(Time::unscaledTime(), 2.0f * period) / period;  // 0..2
  // Half a sine wave, then rest: with period 2 and peak 6, the size is 6 at 1 s and 0 from 2 s to
  // 4 s.
  blur->blurSize = phase < 1.0f ? peakSize * std::sin(std::numbers::pi_v<float> * phase) : 0.0f;
  blur->iterations = iterations;
}

void OffsetScroller::Update() {
  auto* sprite = GetComponent<SpriteRenderer>();
  if (sprite == nullptr) return;
  sprite->textureOffset += speed * Time::deltaTime();
  // Either axis passing 5 resets both.
  if (std::fabs(sprite->textureOffset.x) > 5.0f || std::fabs(sprite->textureOffset.y) > 5.0f)
    sprite->textureOffset = glm::vec2(0.0f);
}

void registerRenderDemoTypes() {
  auto& r = TypeRegistry::global();
  r.add<BlurPulse>("BlurPulse")
      .field("period", &BlurPulse::period)
      .field("peakSize", &BlurPulse::peakSize)
      .field("iterations", &BlurPulse::iterations);
  r.add<OffsetScroller>("OffsetScroller").field("speed", &OffsetScroller::speed);
}

}  // namespace tess
