// Event bindings: listeners set in scene data (target object, component type, method, optional
// argument) and listeners added by code. Buttons, sliders, animation events and scene-bound
// callbacks are all events.
//
//   "onClick": [{"target": "Canvas/Pause", "component": "PauseButton", "method": "OnPause"}]
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FieldTraits.h"
#include "platform/engine/Value.h"

namespace tess {

struct EventListener {
  Handle<GameObject> target;
  std::string component;
  std::string method;
  Value arg;  // used when set; otherwise the argument the event is raised with
};

class Event {
 public:
  std::vector<EventListener> listeners;

  void AddListener(std::function<void(const Value&)> fn) { runtime_.push_back(std::move(fn)); }
  void RemoveAllListeners() { runtime_.clear(); }
  size_t listenerCount() const { return listeners.size() + runtime_.size(); }

  // Calls every listener; a listener whose target is gone is passed over.
  void Invoke(const Value& arg = {}) const;

 private:
  std::vector<std::function<void(const Value&)>> runtime_;
};

template <>
struct FieldTraits<Event> {
  static const char* expected() {
    return "a list of listeners {\"target\", \"component\", \"method\", \"arg\"}";
  }
  static void read(const nlohmann::json& j, Event& out, LoadContext& ctx, const FieldSite& site);
  static nlohmann::json write(const Event& e);
  static void copy(const Event& src, Event& dst, const CloneMap& map);
};

}  // namespace tess
