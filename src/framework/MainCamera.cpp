/*
 * Sets the camera's effect switches once at start, looking each effect up on its own object and
 * passing over those it lacks.
 */
#include "framework/MainCamera.h"

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ImageEffects.h"

namespace tess {

void MainCamera::Start() {
  configBloom();
  configBlur();
}

void MainCamera::configBloom() {
  // The switch is copied at this moment; if this component is enabled or disabled later, the bloom
  // follows only when configBloom runs again.
  if (auto* fast = GetComponent<FastBloom>()) fast->setEnabled(enabled());
  if (auto* plain = GetComponent<Bloom>()) plain->setEnabled(false);
}

void MainCamera::configBlur() {
  if (auto* fast = GetComponent<FastBlur>()) fast->setEnabled(true);
  if (auto* plain = GetComponent<Blur>()) plain->setEnabled(false);
}

void MainCamera::TestScene(const std::string& sceneName) {
  GlobalObject::Instance()->LoadLevel(sceneName);
}

void MainCamera::getLocalString(const std::string&) {}
void MainCamera::gotoHomePage(const std::string&) {}
void MainCamera::AndroidKeyBack() {}

}  // namespace tess
