// Fuzz targets of the native host: the desktop host's own files (host-store.json,
// host-settings.json) and the answers a host sends back, delivered to the screens that wait for
// them.
#include <string>
#include <string_view>

#include "FuzzTargets.h"
#include "Sandbox.h"
#include "TargetList.h"
#include "core/GlobalObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostNames.h"
#include "platform/host/HostSettings.h"
#include "platform/host/HostStore.h"
#include "platform/host/RecordingHost.h"

namespace tess::fuzz {

// The first byte picks the file; the rest is its content.
void hostFiles(const uint8_t* data, size_t size) {
  if (size == 0) return;
  World world;
  const bool store = (data[0] & 1) == 0;
  const auto file =
      Sandbox::data() / (store ? DesktopHost::STORE_FILE : DesktopHost::SETTINGS_FILE);
  Sandbox::write(file, bytesOf(data + 1, size - 1));
  if (store) {
    // The store reads its file when it is made.
    HostStore hostStore(file);
    hostStore.getInteger("NUDK_COIN");
    hostStore.setInteger("NUDK_COIN", hostStore.getInteger("NUDK_COIN") + 1);
  } else {
    HostSettings::load(file);
  }
}

// The first byte picks the screen (the game-over screen or the start-up); every further line is
// one answer: its first byte picks the message, the rest is the argument.
void hostAnswers(const uint8_t* data, size_t size) {
  if (size == 0) return;
  static const std::string_view MESSAGES[] = {
      HostNames::REWARD_DID_OPEN,     HostNames::REWARD_DID_CLOSE,
      HostNames::INTERSTIAL_DID_OPEN, HostNames::INTERSTIAL_DID_CLOSE,
      HostNames::USE_COIN_DID_CLOSE,  HostNames::GET_COIN_DID_CLOSE,
      HostNames::POLICY_DID_AGREE};
  World world;
  GlobalObject::Instance();
  SceneManager::LoadScene((data[0] & 1) == 0 ? "GameOver" : "Startup");
  world.frames(2);
  std::string_view rest = bytesOf(data + 1, size - 1);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    const auto message = MESSAGES[static_cast<unsigned char>(line[0]) % std::size(MESSAGES)];
    world.host().queueAnswer(std::string(message), std::string(line.substr(1)));
  }
  world.frames(3);
}

}  // namespace tess::fuzz
