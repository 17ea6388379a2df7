/*
 * Turns events into JSON objects stamped with the frame and seconds last given to setClock, and
 * sends them to the open file, to memory, or to both. The first successful open or start of
 * recording also hooks the log, so that log lines become "log" events.
 */
#include "platform/engine/Trace.h"

#include <fstream>
#include <memory>

#include "platform/engine/Log.h"

namespace tess::Trace {
namespace {

struct TraceState {
  std::unique_ptr<std::ofstream> out;
  long frame = 0;
  double seconds = 0.0;
  bool recording = false;
  std::vector<nlohmann::json> recorded;
  int logListener = 0;
};

TraceState& state() {
  static TraceState s;
  return s;
}

void listenToLog() {
  TraceState& s = state();
  // A second listener would emit each log line twice, so the first one stays for good.
  if (s.logListener != 0) return;
  s.logListener = Log::addListener([](std::string_view text) {
    emit("log", {{"text", std::string(text)}});
  });
}

}  // namespace

bool open(const std::string& path) {
  TraceState& s = state();
  // The new stream is tried before the old one is replaced, so a failed open leaves a running
  // trace open.
  auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*f) {
    log("Cannot open the trace file ", path);
    return false;
  }
  s.out = std::move(f);
  listenToLog();
  return true;
}

void close() {
  state().out.reset();
}

bool isOpen() {
  return state().out != nullptr;
}

void emit(const std::string& event, const nlohmann::json& fields) {
  TraceState& s = state();
  if (!s.out && !s.recording) return;
  nlohmann::json line = {{"frame", s.frame}, {"t", s.seconds}, {"event", event}};
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Invalid UTF-8 is replaced in the output, where dump would otherwise throw. The flush lets
  // another process read each line at once.
  if (s.out) {
    *s.out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    s.out->flush();
  }
  if (s.recording) s.recorded.push_back(std::move(line));
}

void setClock(long frame, double seconds) {
  state().frame = frame;
  state().seconds = seconds;
}

void setRecording(bool on) {
  state().recording = on;
  if (on) listenToLog();
}

const std::vector<nlohmann::json>& recorded() {
  return state().recorded;
}

void clearRecorded() {
  state().recorded.clear();
}

}  // namespace tess::Trace
