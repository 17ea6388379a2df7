/*
 * Logs each host call it receives and replies from rules and values set beforehand. All three
 * overrides go through record(), which stores the call and queues the answers of matching rules;
 * the two that return a value then consult lookup(). Scripts must be set up before the call they
 * are meant for, because rules are matched at the moment of the call. Queued answers reach the
 * game only when the queue is drained.
 */
#include "platform/host/RecordingHost.h"

namespace tess {

void RecordingHost::when(const std::string& method, const std::string& message,
                         const std::string& arg) {
  // Without an argument list the rule matches any arguments. That differs from an empty list,
  // which matches only a call made with none.
  rules_.push_back({method, std::nullopt, message, arg});
}

void RecordingHost::when(const std::string& method, const HostArgs& args,
                         const std::string& message, const std::string& arg) {
  rules_.push_back({method, args, message, arg});
}

void RecordingHost::setInt(const std::string& method, int value) {
  // Setting the same method again replaces the earlier value, whereas rules from when() add up.
  ints_[{method, std::nullopt}] = value;
}

void RecordingHost::setInt(const std::string& method, const std::string& key, int value) {
  ints_[{method, key}] = value;
}

void RecordingHost::setBool(const std::string& method, bool value) {
  bools_[{method, std::nullopt}] = value;
}

void RecordingHost::setBool(const std::string& method, const std::string& key, bool value) {
  bools_[{method, key}] = value;
}

void RecordingHost::queueAnswer(const std::string& message, const std::string& arg) {
  answers().push(message, arg);
}

// Returns copies in call order, so the result stays usable after clearCalls().
std::vector<HostCall> RecordingHost::callsTo(const std::string& method) const {
  std::vector<HostCall> out;
  for (const HostCall& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

void RecordingHost::onCall(const std::string& method, const HostArgs& args) {
  record(method, args);
}

int RecordingHost::onCallInt(const std::string& method, const HostArgs& args) {
  record(method, args);
  return lookup(ints_, method, args);
}

bool RecordingHost::onCallBool(const std::string& method, const HostArgs& args) {
  record(method, args);
  return lookup(bools_, method, args);
}

void RecordingHost::record(const std::string& method, const HostArgs& args) {
  // Stored whether or not a rule matches, so unscripted calls show up in calls() too.
  calls_.push_back({method, args});
  for (const Rule& rule : rules_)
    if (rule.method == method && (!rule.args || *rule.args == args))
      answers().push(rule.message, rule.arg);
}

template <class T>
T RecordingHost::lookup(const std::map<ValueKey, T>& values, const std::string& method,
                        const HostArgs& args) const {
  // Try the value for the first argument, then the method-wide one. With setInt("m", 5) and
  // setInt("m", "a", 7), a call with "a" gives 7 and one with "b" gives 5. If the first argument
  // is an int or absent, only the method-wide value is considered.
  if (const std::string* key = hostArgString(args, 0)) {
    auto it = values.find({method, *key});
    if (it != values.end()) return it->second;
  }
  auto it = values.find({method, std::nullopt});
  return it != values.end() ? it->second : T{};
}

}  // namespace tess
