// A timeline: animation clips placed on a time line, each played on a bound object. Read from
// "<path>.timeline.json" under the resources and played by a PlayableDirector; the format is in
// docs/architecture.md ("Animation").
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Resources.h"

namespace tess {

struct TimelineTrack {
  std::string path;  // child path from the director's object; "" is the object itself
  int binding = -1;  // or an index into the director's bindings (objects set in the scene)
  std::shared_ptr<AnimationClip> clip;
  double start = 0.0;     // timeline seconds where the clip begins
  double duration = 0.0;  // how long it plays (a looping clip loops within it)
};

class TimelineAsset : public Resource {
 public:
  double duration = 0.0;  // seconds; by default the end of the last track
  std::vector<TimelineTrack> tracks;

  // Reads a timeline document; a fault is a LoadError naming the file and the place.
  static std::shared_ptr<TimelineAsset> parse(const nlohmann::json& doc, const std::string& file);
  // The resource loader: one log line and none on a fault.
  static std::shared_ptr<TimelineAsset> loadFile(const std::string& path);
};

}  // namespace tess
