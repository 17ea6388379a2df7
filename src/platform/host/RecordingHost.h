// A host for tests: it records every call the game makes and answers from a script, so a test
// can say "when the game asks to spend a coin for the hint, answer yes" and then check which
// calls were made, with which arguments, in which order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/NativeHost.h"

namespace tess {

// One call as the game made it.
struct HostCall {
  std::string method;
  HostArgs args;
  bool operator==(const HostCall&) const = default;
};

class RecordingHost : public NativeHost {
 public:
  // When method is called (with exactly these arguments, if given), queue (message, arg). Every
  // matching rule answers, in the order the rules were added.
  void when(const std::string& method, const std::string& message, const std::string& arg);
  void when(const std::string& method, const HostArgs& args, const std::string& message,
            const std::string& arg);

  // Values for the calls that answer at once: by method, or by method and key (the first
  // argument: a store key, a placement, a feature name). A key rule wins over a method rule;
  // anything unscripted answers 0 or false.
  void setInt(const std::string& method, int value);
  void setInt(const std::string& method, const std::string& key, int value);
  void setBool(const std::string& method, bool value);
  void setBool(const std::string& method, const std::string& key, bool value);

  // Queues an answer directly, as if the host had sent it on its own.
  void queueAnswer(const std::string& message, const std::string& arg);

  // Whether the about and more pages are shown (showsPages); yes unless a test says otherwise.
  void setShowsPages(bool shows) { showsPages_ = shows; }
  bool showsPages() const override { return showsPages_; }

  const std::vector<HostCall>& calls() const { return calls_; }
  std::vector<HostCall> callsTo(const std::string& method) const;
  void clearCalls() { calls_.clear(); }

 protected:
  void onCall(const std::string& method, const HostArgs& args) override;
  int onCallInt(const std::string& method, const HostArgs& args) override;
  bool onCallBool(const std::string& method, const HostArgs& args) override;

 private:
  struct Rule {
    std::string method;
    std::optional<HostArgs> args;
    std::string message;
    std::string arg;
  };
  // (method, key); an empty optional key is the method-wide value.
  using ValueKey = std::pair<std::string, std::optional<std::string>>;
  bool showsPages_ = true;

  void record(const std::string& method, const HostArgs& args);
  template <class T>
  T lookup(const std::map<ValueKey, T>& values, const std::string& method,
           const HostArgs& args) const;

  std::vector<HostCall> calls_;
  std::vector<Rule> rules_;
  std::map<ValueKey, int> ints_;
  std::map<ValueKey, bool> bools_;
};

}  // namespace tess
