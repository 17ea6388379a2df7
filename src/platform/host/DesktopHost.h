// The host of the desktop build. It answers the game the way the phone's host would, from local
// settings: feature switches (host-settings.json or --host-features), a coin balance and the
// other host keys in its own store (host-store.json), the privacy-policy consent (stored, given
// by --auto-consent, or asked through a panel the window layer presents; declining it quits the
// game and stores nothing, so the next launch asks again). Ads, banners, the leaderboard,
// sharing, the about page and the links the game asks for are only written to the log: whatever
// link or code the game passes, the desktop host opens and runs nothing (showsPages() is false).
// The page of other games is the game's own page, which its presenter opens.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/host/HostSettings.h"
#include "platform/host/HostStore.h"
#include "platform/host/NativeHost.h"

namespace tess {

class DesktopHost : public NativeHost {
 public:
  // Shows the policy panel; its Agree button calls agree (main thread), which stores the
  // consent and answers the game; its Decline button calls decline, which stores nothing and
  // quits the game. Each works once per panel, and not at all after the other.
  using PolicyPresenter =
      std::function<void(std::function<void()> agree, std::function<void()> decline)>;
  // Shows the page of other games (the host owns the button that asks for it).
  using MorePresenter = std::function<void()>;

  // Reads host-settings.json and host-store.json from the data folder (Paths).
  explicit DesktopHost(const DesktopHostOptions& options = {});
  ~DesktopHost() override;

  void setPolicyPresenter(PolicyPresenter presenter);
  void setMorePresenter(MorePresenter presenter);
  // Where the answer of "isSimpleChinese" comes from (the system language service); false
  // until set.
  void setSimpleChinese(std::function<bool()> isSimpleChinese);

  bool featureEnabled(const std::string& name) const;
  bool showsPages() const override { return false; }
  // The game's own More page, once a presenter is set.
  bool showsMorePage() const override;
  HostStore& store();

  // The files the host reads and writes, inside the data folder.
  static constexpr const char* SETTINGS_FILE = "host-settings.json";
  static constexpr const char* STORE_FILE = "host-store.json";

 protected:
  void onCall(const std::string& method, const HostArgs& args) override;
  int onCallInt(const std::string& method, const HostArgs& args) override;
  bool onCallBool(const std::string& method, const HostArgs& args) override;

 private:
  struct State;
  // Shared so that an agree callback that outlives the host finds it gone instead of dangling.
  std::shared_ptr<State> state_;
};

}  // namespace tess
