// The automation trace: one JSON object per line with the frame, the run's clock and the event,
// so that whole runs can be checked from outside the process.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tess::Trace {

// Starts writing the trace to this file (replacing it). Returns false when it cannot be opened.
bool open(const std::string& path);
void close();
bool isOpen();

// Writes {"frame": F, "t": T, "event": name, ...fields}. Does nothing while no trace is open.
void emit(const std::string& event, const nlohmann::json& fields = nlohmann::json::object());

// The engine sets the frame number and the run clock (seconds since start) every frame.
void setClock(long frame, double seconds);

// Every emitted event, also kept in memory while recording is on (tests read it back).
void setRecording(bool on);
const std::vector<nlohmann::json>& recorded();
void clearRecorded();

}  // namespace tess::Trace
