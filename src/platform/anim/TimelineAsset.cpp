/*
 * Reads a timeline document into tracks, each with a clip, a start and a duration, and works out
 * the whole length. Each track plays on a child path or on a numbered binding; with neither, the
 * path stays empty. parse throws on the first fault, and loadFile turns a LoadError into a log
 * line and a null result.
 */
#include "platform/anim/TimelineAsset.h"

#include <algorithm>

#include "platform/anim/AnimData.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"

namespace tess {

using animdata::Json;

std::shared_ptr<TimelineAsset> TimelineAsset::parse(const Json& doc, const std::string& file) {
  LoadContext ctx(file);
  const FieldSite top;
  animdata::expectObject(doc, {"duration", "tracks"}, ctx, top);
  auto timeline = std::make_shared<TimelineAsset>();
  double end = 0.0;
  const Json& tracks = animdata::requiredArray(doc, "tracks", ctx, top);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const FieldSite site{"tracks[" + std::to_string(i) + "]", "", ""};
    const Json& spec = tracks[i];
    animdata::expectObject(spec, {"path", "binding", "clip", "start", "duration"}, ctx, site);
    TimelineTrack track;
    track.path = animdata::readString(spec, "path", "", ctx, site);
    if (spec.contains("binding")) {
      // Tests for the key, so even an empty "path" clashes with a binding.
      if (spec.contains("path"))
        ctx.fail(site, "a track has a \"path\" or a \"binding\", not both");
      // The type is tested first, so get<int> runs only on a whole number.
      if (!spec["binding"].is_number_integer() || spec["binding"].get<int>() < 0)
        ctx.failExpected(animdata::child(site, "binding"), "a whole number 0 or more",
                         spec["binding"]);
      track.binding = spec["binding"].get<int>();
    }
    track.clip = AnimationClip::parseReference(
        animdata::required(spec, "clip", ctx, site), ctx, animdata::child(site, "clip"),
        animdata::shortFileName(file) + ": " + site.objectPath);
    if (!track.clip) ctx.fail(animdata::child(site, "clip"), "a track needs a clip");
    track.start = animdata::readFloat(spec, "start", 0.0f, ctx, site);
    if (track.start < 0.0) ctx.fail(animdata::child(site, "start"), "a start is 0 or later");
    // By default a track lasts as long as its clip, which is why the clip is read and checked for
    // null first.
    track.duration = animdata::readFloat(spec, "duration", track.clip->length, ctx, site);
    if (track.duration < 0.0)
      ctx.fail(animdata::child(site, "duration"), "a duration is 0 or more");
    end = std::max(end, track.start + track.duration);
    timeline->tracks.push_back(std::move(track));
  }
  // Without its own duration the timeline ends with its last track: starts 0 and 1.5 with
  // durations 3 and 2 give 3.5. A duration in the file wins, whether shorter or longer; with no
  // tracks the default is 0.
  timeline->duration = animdata::readFloat(doc, "duration", static_cast<float>(end), ctx, top);
  if (timeline->duration < 0.0)
    ctx.fail(animdata::child(top, "duration"), "a duration is 0 or more");
  return timeline;
}

std::shared_ptr<TimelineAsset> TimelineAsset::loadFile(const std::string& path) {
  try {
    return loadJsonFile(path, [&](const Json& doc) { return parse(doc, path); });
  } catch (const LoadError& e) {
    log("Timeline couldn't be loaded: ", e.what());
    return nullptr;
  }
}

}  // namespace tess
