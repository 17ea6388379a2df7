/*
 * Answers the game's host calls on the desktop: onCall, onCallInt and onCallBool compare the
 * method name with the HostNames constants, check the arguments and act on one shared State.
 * Replies to onCall go through the answer queue, so the game receives them at a later drain, while
 * the int and bool calls return their result directly. Coin requests are parsed, settled against
 * the balance in the store and answered with yes or no. A presenter has to be set before the call
 * that needs it, or that call only writes to the log.
 */
#include "platform/host/DesktopHost.h"

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/host/HostNames.h"

namespace tess {
namespace {

namespace N = HostNames;

// A coin request "placement;count;text;type". The text is everything between the count and the
// type, so a text that itself holds ";" still reads right.
struct CoinRequest {
  // Filled even when the request is malformed, so the declining answer can still name its
  // placement.
  std::string placement;
  std::optional<int> count;  // empty when the request is malformed
};

// Accepts a whole, non-negative decimal int and nothing else. from_chars skips no spaces and takes
// no plus sign, and the end check refuses leftovers: "12" gives 12, while "", "12x", "-1" and
// "99999999999" give nullopt.
std::optional<int> parseCount(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

// Finds the first two separators from the left and the last one from the right. In
// "kRewardHint;5;a;b;1" they sit at 11, 13 and 17, so the count is "5", the type is "1" and the
// text "a;b" is skipped. Without a separator the whole argument becomes the placement. With only
// two, last equals second and the count stays empty.
CoinRequest parseCoinRequest(const std::string& arg) {
  std::size_t first = arg.find(';');
  CoinRequest out{arg.substr(0, first), std::nullopt};
  if (first == std::string::npos) return out;
  std::size_t second = arg.find(';', first + 1);
  std::size_t last = arg.rfind(';');
  if (second == std::string::npos || last == second) return out;
  std::string_view count(arg.data() + first + 1, second - first - 1);
  std::string_view type(arg.data() + last + 1, arg.size() - last - 1);
  // The type has to be a non-negative int as well, but its value isn't kept.
  if (!parseCount(type)) return out;
  out.count = parseCount(count);
  return out;
}

// Adds without signed overflow, stopping at the largest int. It compares before adding, and b must
// not be negative or the subtraction itself could overflow; parseCount guarantees that for coin
// counts. With a = 2147483640 and b = 10 the limit is 2147483637, so the result is 2147483647.
int addSaturating(int a, int b) {
  return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b;
}

// The set iterates in sorted order, so share and ads come out as "ads, share".
std::string joined(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

}  // namespace

struct DesktopHost::State {
  State(HostAnswerQueue& queue, const DesktopHostOptions& options)
      : answers(queue),
        settings(HostSettings::load(Paths::persistentDataDir() / SETTINGS_FILE)),
        store(Paths::persistentDataDir() / STORE_FILE),
        autoConsent(options.autoConsent) {
    // A feature list from the options replaces the one in the settings file and isn't merged with
    // it. An empty list that was given still counts, and turns every feature off.
    features = options.features ? *options.features : settings.features;
  }

  void answer(std::string_view message, std::string arg) {
    answers.push(std::string(message), std::move(arg));
  }

  void malformed(const std::string& method, const HostArgs& args, const char* expected) {
    log("Host call ", method, " with arguments ", hostArgsText(args), " is malformed (expected ",
        expected, "); ignored");
  }

  // Settles consent from the store or the option first, then through the panel. Consent by option
  // isn't written to the store, so it holds for this run only. Without a presenter no answer is
  // queued and the game keeps waiting. The callbacks hold self weakly, because a strong pointer in
  // a panel that stays open would keep State alive after the host.
  void showPolicy(const std::weak_ptr<State>& self) {
    if (store.policyAgreed() || autoConsent) {
      log(autoConsent ? "Privacy policy agreed (--auto-consent)" : "Privacy policy agreed earlier");
      answer(N::POLICY_DID_AGREE, "");
    } else if (presenter) {
      // Shared by both callbacks, and by copies of them, so the first button pressed disables the
      // other.
      auto answered = std::make_shared<bool>(false);
      auto agree = [self, answered] {
        auto state = self.lock();
        if (!state || *answered) return;  // one answer per panel, none after the host is gone
        *answered = true;
        state->store.setPolicyAgreed();
        log("Privacy policy agreed");
        state->answer(N::POLICY_DID_AGREE, "");
      };
      auto decline = [self, answered] {
        // Declining needs nothing from State, so checking that the host still exists is enough.
        if (self.expired() || *answered) return;
        *answered = true;
        // Nothing is stored: the next launch asks again.
        log("Privacy policy declined: nothing is stored and the game quits");
        Application::Quit();
      };
      presenter(std::move(agree), std::move(decline));
    } else {
      log("The game waits for the player's consent to the privacy policy; run with "
          "--auto-consent to agree without a window");
    }
  }

  void interstitial(const HostArgs& args) {
    const int* kind = hostArgInt(args, 0);
    if (!kind || args.size() != 1)
      return malformed(std::string(N::DISPLAY_INTERSTITIAL), args, "one int");
    // With ads off neither the open nor the close message is queued.
    if (!features.count("ads")) {
      log("Interstitial ", *kind, " not shown: the feature ads is off");
      return;
    }
    log("Interstitial ", *kind, " shown");
    // The queue keeps its order, so the game hears of the opening before the closing.
    answer(N::INTERSTIAL_DID_OPEN, "");
    answer(N::INTERSTIAL_DID_CLOSE, "");
  }

  // Spends coins all or nothing: a balance of 10 covers a request for 10 and leaves 0, while a
  // request for 11 leaves 10 and is answered no. Each path queues exactly one answer.
  void useCoin(const std::string& arg) {
    CoinRequest request = parseCoinRequest(arg);
    if (!request.count) {
      log("Coin request \"", arg, "\" is malformed (expected placement;count;text;type); declined");
      return answer(N::USE_COIN_DID_CLOSE, request.placement + ";no");
    }
    int balance = store.getInteger(std::string(N::COIN));
    bool granted = balance >= *request.count;
    if (granted) store.setInteger(std::string(N::COIN), balance - *request.count);
    log("Coins for ", request.placement, ": ", granted ? "spent " : "not enough for ",
        *request.count, ", balance ", store.getInteger(std::string(N::COIN)));
    answer(N::USE_COIN_DID_CLOSE, request.placement + (granted ? ";yes" : ";no"));
  }

  // A well-formed request is granted at once, with the balance capped at the largest int. Only a
  // malformed one is declined.
  void getCoin(const std::string& arg) {
    CoinRequest request = parseCoinRequest(arg);
    if (!request.count) {
      log("Coin request \"", arg, "\" is malformed (expected placement;count;text;type); declined");
      return answer(N::GET_COIN_DID_CLOSE, request.placement + ";no");
    }
    int balance = addSaturating(store.getInteger(std::string(N::COIN)), *request.count);
    store.setInteger(std::string(N::COIN), balance);
    log("Coins for ", request.placement, ": earned ", *request.count, ", balance ", balance);
    answer(N::GET_COIN_DID_CLOSE, request.placement + ";yes");
  }

  void reportScore(const HostArgs& args) {
    const std::string* catalog = hostArgString(args, 0);
    const int* score = hostArgInt(args, 1);
    if (!catalog || !score || args.size() != 2)
      return malformed(std::string(N::REPORT_SCORE), args, "a catalog name and an int");
    store.addScore(*catalog, *score);
    // front() needs a non-empty list, so this relies on addScore having put a score into the
    // catalog.
    log("Leaderboard ", *catalog, ": score ", *score, " reported, best ",
        store.scores(*catalog).front());
  }

  void showLeaderboard() {
    std::vector<int> scores = store.scores(std::string(N::SCORE_CATALOG));
    std::string list;
    for (int s : scores) list += (list.empty() ? "" : ", ") + std::to_string(s);
    log("Leaderboard ", N::SCORE_CATALOG, ": ", list.empty() ? "no scores yet" : list);
  }

  // A reference, so the queue has to outlive State.
  HostAnswerQueue& answers;
  HostSettings settings;
  HostStore store;
  std::set<std::string> features;
  bool autoConsent;
  PolicyPresenter presenter;
  MorePresenter morePresenter;
  std::function<bool()> simpleChinese;
};

DesktopHost::DesktopHost(const DesktopHostOptions& options)
    : state_(std::make_shared<State>(answers(), options)) {
  log("Desktop host features: ", joined(state_->features));
}

DesktopHost::~DesktopHost() = default;

void DesktopHost::setPolicyPresenter(PolicyPresenter presenter) {
  state_->presenter = std::move(presenter);
}

void DesktopHost::setMorePresenter(MorePresenter presenter) {
  state_->morePresenter = std::move(presenter);
}

bool DesktopHost::showsMorePage() const {
  return static_cast<bool>(state_->morePresenter);
}

void DesktopHost::setSimpleChinese(std::function<bool()> isSimpleChinese) {
  state_->simpleChinese = std::move(isSimpleChinese);
}

bool DesktopHost::featureEnabled(const std::string& name) const {
  return state_->features.count(name) != 0;
}

HostStore& DesktopHost::store() {
  return state_->store;
}

// Runs one call that returns nothing. The argument checks come before text or value is
// dereferenced, since hostArgString and hostArgInt give pointers that may be null. An unknown
// method is logged and otherwise has no effect.
void DesktopHost::onCall(const std::string& method, const HostArgs& args) {
  State& s = *state_;
  const std::string* text = hostArgString(args, 0);
  bool oneString = text && args.size() == 1;
  if (method == N::SHOW_POLICY) {
    s.showPolicy(state_);
  } else if (method == N::INITIALIZE_SDK) {
    log("Advertising set-up started");
  } else if (method == N::SHOW_MY_BANNER) {
    log(featureEnabled("ads") ? "Banner shown" : "Banner not shown: the feature ads is off");
  } else if (method == N::DISMISS_MY_BANNER) {
    log("Banner dismissed");
  } else if (method == N::DISPLAY_INTERSTITIAL) {
    s.interstitial(args);
  } else if (method == N::ABOUT_ME) {
    log("About page asked for; the desktop host opens nothing");
  } else if (method == N::MORE) {
    if (s.morePresenter) {
      log("Page of other games asked for; showing the game's own page");
      s.morePresenter();
    } else {
      log("Page of other games asked for; the desktop host opens nothing");
    }
  } else if (method == N::OPEN_URL) {
    if (!oneString) return s.malformed(method, args, "one string");
    log("Link asked for; the desktop host opens nothing: ", *text);
  } else if (method == N::REPORT_SCORE) {
    s.reportScore(args);
  } else if (method == N::SHOW_LEADERBOARD) {
    s.showLeaderboard();
  } else if (method == N::SHARE_CONTENT) {
    if (!oneString) return s.malformed(method, args, "one string");
    log("Share asked for; the desktop host shares nothing: ", *text);
  } else if (method == N::ASK_FOR_USE_COIN || method == N::ASK_FOR_GET_COIN) {
    if (!oneString) return s.malformed(method, args, "one string placement;count;text;type");
    // Both coin calls share the argument check above; the name picks the direction here.
    method == N::ASK_FOR_USE_COIN ? s.useCoin(*text) : s.getCoin(*text);
  } else if (method == N::UD_SET_INTEGER_FOR_KEY) {
    const int* value = hostArgInt(args, 1);
    if (!text || !value || args.size() != 2) return s.malformed(method, args, "a key and an int");
    s.store.setInteger(*text, *value);
  } else {
    log("The desktop host has no call ", method, "; ignored");
  }
}

// A malformed or unknown call returns 0, which the caller can't tell from a stored 0.
int DesktopHost::onCallInt(const std::string& method, const HostArgs& args) {
  const std::string* key = hostArgString(args, 0);
  if (method == N::UD_GET_INTEGER_FOR_KEY) {
    if (!key || args.size() != 1) {
      state_->malformed(method, args, "one key");
      return 0;
    }
    return state_->store.getInteger(*key);
  }
  if (method == N::GET_UNINSTALL_COUNTS) return 0;
  log("The desktop host has no int call ", method, "; answered 0");
  return 0;
}

bool DesktopHost::onCallBool(const std::string& method, const HostArgs& args) {
  State& s = *state_;
  // Handled before the argument checks because it needs no argument. An unset function gives false
  // instead of being called, which would throw.
  if (method == N::IS_SIMPLE_CHINESE) return s.simpleChinese && s.simpleChinese();
  const std::string* name = hostArgString(args, 0);
  bool known = method == N::UD_GET_BOOL_FOR_KEY || method == N::UD_HAS_KEY ||
               method == N::IS_PLACEMENT_READY || method == N::IS_FEATRUE_ENABLE;
  // Unknown names leave here, before the arguments are judged, so the log names the real cause.
  if (!known) {
    log("The desktop host has no bool call ", method, "; answered false");
    return false;
  }
  if (!name || args.size() != 1) {
    s.malformed(method, args, "one string");
    return false;
  }
  if (method == N::UD_GET_BOOL_FOR_KEY) return s.store.getBool(*name);
  if (method == N::UD_HAS_KEY) return s.store.hasKey(*name);
  if (method == N::IS_PLACEMENT_READY) return s.settings.readyPlacements.count(*name) != 0;
  // Of the known methods only IS_FEATRUE_ENABLE is left at this point.
  return featureEnabled(*name);
}

}  // namespace tess
