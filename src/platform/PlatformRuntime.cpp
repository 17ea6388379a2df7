#include "platform/PlatformRuntime.h"

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/host/NativeHost.h"
#include "platform/ui/EventSystem.h"

namespace tess {

GameObject* findObjectNamed(const char* name) {
  Engine& engine = Engine::current();
  for (Scene* scene : engine.worldScenes()) {
    for (const auto& root : scene->roots()) {
      if (root->name() == name && !root->isDestroyed()) return root.get();
    }
  }
  GameObject* found = nullptr;
  for (Scene* scene : engine.worldScenes()) {
    for (const auto& root : scene->roots()) {
      root->visit([&](GameObject& o) {
        if (found == nullptr && o.name() == name && !o.isDestroyed()) found = &o;
        return found == nullptr;
      });
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

void startPlatformServices(Engine& engine) {
  // Answers that arrive with nobody to hear them change nothing, as the host expects.
  engine.addHook(FramePhase::HostAnswers, [] {
    deliverHostAnswers([](const std::string& message, const std::string& arg) {
      if (GameObject* global = findObjectNamed("GlobalObject")) global->SendMessage(message, arg);
    });
  });
  // The pointer step of the user interface runs in every scene, after the input step.
  engine.service<EventSystem>();
  // A window plays sound; a headless run plays silently with the same clocks.
  engine.service<AudioSystem>();
  if (!engine.options().headless) Audio::useMixerBackendSoon();
}

}  // namespace tess
