#include "play/Progress.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace tess {

void Progress::Start() {
  // Listeners reach the bar through their own target; set-up hooked in the scene runs here.
  onStart.Invoke();
  if (auto* image = gameObject().GetComponent<Image>()) image->setEnabled(false);
}

void Progress::ResetProgress(int max) {
  _maxProgress = max;
  ResetProgress();
}

void Progress::ResetProgress() {
  gameObject().SetActive(true);
  _progressFinished = false;
  _progressValue = 0;
  UpdateProgress(0);
}

void Progress::UpdateProgress(int value) {
  if (_progressFinished) return;
  _progressValue = std::max(value, 0);
  if (progressCoroutine) StopCoroutine(progressCoroutine);
  progressCoroutine = StartCoroutine(coProgressAnimation());
}

void Progress::AddProgress(int v) {
  UpdateProgress(_progressValue + v);
}

Routine Progress::coProgressAnimation() {
  const float max = static_cast<float>(_maxProgress);
  const float start = static_cast<float>(_progressValue - 1) / max;
  const float end = static_cast<float>(_progressValue) / max;
  float elapsed = 0.0f;
  while (elapsed < GROW_SECONDS) {
    const float t = std::clamp(elapsed / GROW_SECONDS, 0.0f, 1.0f);
    paint(start + t * (end - start), BAR_GREY * t);
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  paint(end, BAR_GREY);
  co_await WaitForSeconds(HOLD_SECONDS);
  elapsed = 0.0f;
  while (elapsed < FADE_SECONDS) {
    const float u = std::clamp(elapsed / FADE_SECONDS, 0.0f, 1.0f);
    paint(end, BAR_GREY * (1.0f - u));
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
}

void Progress::paint(float scale, float alpha) {
  // A step below none (the grow of a reset starts one step under zero) would mirror the bar out
  // of its track to the left: it shows no bar instead.
  transform().setLocalScale(glm::vec3(std::max(scale, 0.0f), 1.0f, 1.0f));
  if (auto* image = gameObject().GetComponent<Image>()) {
    image->color = Color(BAR_GREY, BAR_GREY, BAR_GREY, alpha);
  }
}

}  // namespace tess
