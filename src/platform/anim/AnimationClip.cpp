/*
 * Turns a clip's JSON into tracks and timed events, and answers what playback asks: the value at a
 * time, the local time inside a loop, and the events passed between two moments. parse hands each
 * track to parseTrack, which checks the key times and then passes the values to the built-in or
 * the field parser. Values that blend go into `values` and are read with sample; values that hold
 * go into `steps` and are picked with stepIndex. Mistakes in the data stop the load with the place
 * named, so playback can rely on ordered, non-empty key times.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimData.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

using animdata::Json;

namespace {

// One property name a track may use. An axis of 0, 1 or 2 means x, y or z alone, and -1 means the
// property as a whole.
struct PropertyName {
  const char* name;
  TrackTarget target;
  int axis;
};

constexpr PropertyName kProperties[] = {
    {"position", TrackTarget::Position, -1},  {"position.x", TrackTarget::Position, 0},
    {"position.y", TrackTarget::Position, 1}, {"position.z", TrackTarget::Position, 2},
    {"scale", TrackTarget::Scale, -1},        {"scale.x", TrackTarget::Scale, 0},
    {"scale.y", TrackTarget::Scale, 1},       {"scale.z", TrackTarget::Scale, 2},
    {"rotation", TrackTarget::Rotation, -1},  {"rotation.x", TrackTarget::Rotation, 0},
    {"rotation.y", TrackTarget::Rotation, 1}, {"rotation.z", TrackTarget::Rotation, 2},
    {"color", TrackTarget::Color, -1},        {"active", TrackTarget::Active, -1},
};

// Only the text of the error message. Keep it in step with kProperties, which decides what is
// accepted.
const char* kPropertyList =
    "position, position.x/y/z, scale, scale.x/y/z, rotation, rotation.x/y/z, color or active";

// The kind of value a generic field track holds, from its keys.
enum class KeyKind { Bool, Number, Integer, Text, List };

// The integer test must precede the number test, because is_number is also true for integers. Null
// and objects fall through to List as well, and the array check in parseFieldTrack turns them
// away.
KeyKind kindOf(const Json& v) {
  if (v.is_boolean()) return KeyKind::Bool;
  if (v.is_number_integer()) return KeyKind::Integer;
  if (v.is_number()) return KeyKind::Number;
  if (v.is_string()) return KeyKind::Text;
  return KeyKind::List;
}

// Integers and fractions count as one kind, so a track may mix keys such as 0 and 0.5.
bool sameKind(KeyKind a, KeyKind b) {
  auto numeric = [](KeyKind k) { return k == KeyKind::Number || k == KeyKind::Integer; };
  return a == b || (numeric(a) && numeric(b));
}

// Width 1 takes a bare number, not a list of one, and puts it in x. Components beyond the width
// stay 0. The width must not exceed 4, the size of the vector.
glm::vec4 readNumbers(const Json& v, int width, LoadContext& ctx, const FieldSite& site) {
  glm::vec4 out(0.0f);
  if (width == 1) {
    out.x = animdata::asFloat(v, ctx, site);
    return out;
  }
  const std::string expected = "a list of " + std::to_string(width) + " numbers";
  if (!v.is_array() || static_cast<int>(v.size()) != width) ctx.failExpected(site, expected, v);
  for (int i = 0; i < width; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) ctx.failExpected(site, expected, v);
    out[i] = v[static_cast<size_t>(i)].get<float>();
  }
  return out;
}

// Checks a value against the field through the field's own reader, on a probe component that
// is never attached: the same rule the scene loader applies.
bool fieldAccepts(const FieldInfo& field, const Json& value,
                  const std::shared_ptr<Component>& probe) {
  // A type that cannot be created gives no probe, and then the value passes here without being
  // tried against the field.
  if (!probe) return true;
  LoadContext probeCtx("probe");
  try {
    // The site can be empty because the error raised here is caught and dropped; the caller
    // reports the failure with the real place.
    field.read(*probe, value, probeCtx, FieldSite{});
    return true;
  } catch (const LoadError&) {
    return false;
  }
}

// Binds a track to a registered field and uses the keys to decide between blending and stepping.
// It reads keys[0][1] directly, so it relies on parseTrack having checked that there is at least
// one key and that each is a pair.
void parseFieldTrack(AnimationTrack& track, const Json& spec, const Json& keys, LoadContext& ctx,
                     const FieldSite& site) {
  const std::string typeName = animdata::requiredString(spec, "component", ctx, site);
  const std::string fieldName = animdata::requiredString(spec, "field", ctx, site);
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (type == nullptr)
    ctx.fail(animdata::child(site, "component"), "unknown component type \"" + typeName + "\"");
  track.component = type;
  const FieldInfo* field = type->findField(fieldName);
  // "enabled" works on behaviours even though it is not a registered field. A registered field of
  // that name takes precedence, since this branch runs only when the lookup found nothing.
  if (field == nullptr && fieldName == "enabled" && type->isBehaviour) {
    track.target = TrackTarget::Enabled;
    track.stepped = true;
    for (size_t i = 0; i < keys.size(); ++i) {
      const Json& v = keys[i][1];
      if (!v.is_boolean())
        ctx.failExpected(animdata::child(animdata::element(site, "keys", i), "value"),
                         "true or false", v);
      track.steps.push_back(v);
    }
    return;
  }
  if (field == nullptr)
    ctx.fail(animdata::child(site, "field"),
             "the component type " + typeName + " has no field \"" + fieldName + "\"");
  track.target = TrackTarget::Field;
  track.field = field;

  // The first key sets the kind for the whole track, so a number followed by a text fails at the
  // second key.
  const KeyKind kind = kindOf(keys[0][1]);
  bool allIntegers = true;
  for (size_t i = 0; i < keys.size(); ++i) {
    const Json& v = keys[i][1];
    const FieldSite at = animdata::child(animdata::element(site, "keys", i), "value");
    if (!sameKind(kind, kindOf(v)))
      ctx.failExpected(at, "a value of the same kind as the first key", v);
    if (!v.is_number_integer()) allIntegers = false;
  }
  std::shared_ptr<Component> probe = type->create ? type->create() : nullptr;
  auto wrongType = [&](size_t i) {
    ctx.fail(animdata::child(animdata::element(site, "keys", i), "value"),
             "the field " + typeName + "." + fieldName + " takes " + field->expected + ", not " +
                 describeJson(keys[i][1]));
  };

  if (kind == KeyKind::Number || kind == KeyKind::Integer) {
    // Tries the field with 0.5 to learn whether it takes fractions. If it does, the track blends
    // even when all its keys are whole: keys 1 and 2 give 1.5 halfway. If it refuses, the value
    // stays 1 until the second key.
    if (fieldAccepts(*field, Json(0.5f), probe)) {
      track.width = 1;
      for (size_t i = 0; i < keys.size(); ++i)
        track.values.push_back(readNumbers(keys[i][1], 1, ctx, site));
      return;
    }
    // A whole-number field steps from key to key.
    if (!allIntegers || !fieldAccepts(*field, keys[0][1], probe)) wrongType(0);
    track.stepped = true;
    for (size_t i = 0; i < keys.size(); ++i) track.steps.push_back(keys[i][1]);
    return;
  }
  if (kind == KeyKind::List) {
    const Json& first = keys[0][1];
    // One to four numbers, because each key is stored in a four-part vector. The first key fixes
    // the width, and readNumbers then holds the later keys to it.
    if (!first.is_array() || first.empty() || first.size() > 4) wrongType(0);
    if (!fieldAccepts(*field, first, probe)) wrongType(0);
    track.width = static_cast<int>(first.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      track.values.push_back(
          readNumbers(keys[i][1], track.width, ctx,
                      animdata::child(animdata::element(site, "keys", i), "value")));
    }
    return;
  }
  // Bools and texts step; each text key is checked, so a sprite path that names nothing fails
  // here and not in the middle of a level.
  track.stepped = true;
  // Each key is tried, not just the first, because one text may be valid for the field while the
  // next is not.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!fieldAccepts(*field, keys[i][1], probe)) wrongType(i);
    track.steps.push_back(keys[i][1]);
  }
}

// Handles the properties in kProperties, which need no component type. For a single axis the
// number lies in the x part of the stored vector, whichever axis it is: "position.y" with key 3
// stores 3 in x, with axis 1 and width 1.
void parseBuiltInTrack(AnimationTrack& track, const std::string& property, const Json& keys,
                       LoadContext& ctx, const FieldSite& site) {
  const PropertyName* found = nullptr;
  for (const auto& p : kProperties) {
    if (property == p.name) found = &p;
  }
  if (found == nullptr)
    ctx.fail(animdata::child(site, "property"),
             "unknown property \"" + property + "\" (expected " + kPropertyList + ")");
  track.target = found->target;
  track.axis = found->axis;
  // "rotation" with plain numbers turns about z, the axis of a 2D picture.
  if (track.target == TrackTarget::Rotation && track.axis < 0 && keys[0][1].is_number())
    track.axis = 2;

  for (size_t i = 0; i < keys.size(); ++i) {
    const Json& v = keys[i][1];
    const FieldSite at = animdata::child(animdata::element(site, "keys", i), "value");
    switch (track.target) {
      case TrackTarget::Active:
        if (!v.is_boolean()) ctx.failExpected(at, "true or false", v);
        track.stepped = true;
        track.steps.push_back(v);
        break;
      case TrackTarget::Color: {
        Color c;
        // Uses the same reader as colour fields, so a colour key may be written in the forms that
        // reader takes.
        FieldTraits<Color>::read(v, c, ctx, at);
        track.width = 4;
        track.values.emplace_back(c.r, c.g, c.b, c.a);
        break;
      }
      default:
        track.width = track.axis >= 0 ? 1 : 3;
        track.values.push_back(readNumbers(v, track.width, ctx, at));
        break;
    }
  }
}

AnimationTrack parseTrack(const Json& spec, LoadContext& ctx, const FieldSite& site) {
  animdata::expectObject(spec, {"path", "property", "component", "field", "keys"}, ctx, site);
  AnimationTrack track;
  track.path = animdata::readString(spec, "path", "", ctx, site);
  const Json& keys = animdata::requiredArray(spec, "keys", ctx, site);
  if (keys.empty()) ctx.fail(animdata::child(site, "keys"), "a track needs at least one key");
  float previous = 0.0f;
  for (size_t i = 0; i < keys.size(); ++i) {
    const FieldSite at = animdata::element(site, "keys", i);
    if (!keys[i].is_array() || keys[i].size() != 2 || !keys[i][0].is_number())
      ctx.failExpected(at, "a key [time, value]", keys[i]);
    const float t = keys[i][0].get<float>();
    // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2 the value switches at 1
    // without a blend. Going back is refused because the binary searches in sample and stepIndex
    // need sorted times.
    if (t < 0.0f || (i > 0 && t < previous))
      ctx.fail(at, "key times start at 0 or later and do not go back");
    track.times.push_back(t);
    previous = t;
  }
  const bool hasProperty = spec.contains("property");
  const bool hasField = spec.contains("component") || spec.contains("field");
  // Equal flags mean that the track names both kinds of target or neither. Either "component" or
  // "field" alone counts as a field track, and parseFieldTrack then reports the missing one.
  if (hasProperty == hasField)
    ctx.fail(site, "a track names either a \"property\" or a \"component\" and a \"field\"");
  if (hasProperty)
    parseBuiltInTrack(track, animdata::requiredString(spec, "property", ctx, site), keys, ctx,
                      site);
  else
    parseFieldTrack(track, spec, keys, ctx, site);
  return track;
}

AnimationEvent parseEvent(const Json& spec, LoadContext& ctx, const FieldSite& site) {
  animdata::expectObject(spec, {"time", "method", "arg"}, ctx, site);
  AnimationEvent event;
  event.time = animdata::asFloat(animdata::required(spec, "time", ctx, site), ctx,
                                 animdata::child(site, "time"));
  if (event.time < 0.0f) ctx.fail(animdata::child(site, "time"), "an event time is 0 or later");
  event.method = animdata::requiredString(spec, "method", ctx, site);
  bool known = false;
  // The event does not say which type receives it, so the name is accepted if some registered type
  // has it. The level types must therefore be registered before clips that call their methods are
  // parsed.
  for (const TypeInfo* t : TypeRegistry::global().all()) {
    if (t->findMethod(event.method) != nullptr) known = true;
  }
  if (!known)
    ctx.fail(animdata::child(site, "method"),
             "no component type has a method \"" + event.method + "\"");
  if (spec.contains("arg")) {
    const Json& a = spec["arg"];
    // The order of the tests sets the type of the argument: integers are tested before numbers, so
    // 3 arrives as an int and 3.0 as a float.
    if (a.is_boolean())
      event.arg = a.get<bool>();
    else if (a.is_number_integer())
      event.arg = a.get<int>();
    else if (a.is_number())
      event.arg = a.get<float>();
    else if (a.is_string())
      event.arg = a.get<std::string>();
    else
      ctx.failExpected(animdata::child(site, "arg"), "a bool, a number or a string", a);
  }
  return event;
}

}  // namespace

// Blends linearly between the keys around t and holds the first or last value outside them. A
// stepped track has no `values` and gives zero here; its keys are read through stepIndex.
glm::vec4 AnimationTrack::sample(float t) const {
  if (values.empty()) return glm::vec4(0.0f);
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // Finds the first key later than t. The two returns above ensure that there is one and that a
  // key precedes it. With times 0 and 2, values 10 and 20 and t = 0.5, next is 1 and u is 0.25,
  // which gives 12.5.
  const auto upper = std::upper_bound(times.begin(), times.end(), t);
  const size_t next = static_cast<size_t>(upper - times.begin());
  const size_t prev = next - 1;
  const float span = times[next] - times[prev];
  const float u = span > 0.0f ? (t - times[prev]) / span : 1.0f;
  return values[prev] + (values[next] - values[prev]) * u;
}

// Index of the last key at or before t, or 0 when t lies before the first key. With times 0, 1 and
// 1, t = 1 gives 2, so the later of two equal keys wins.
size_t AnimationTrack::stepIndex(float t) const {
  const auto upper = std::upper_bound(times.begin(), times.end(), t);
  return upper == times.begin() ? 0 : static_cast<size_t>(upper - times.begin()) - 1;
}

std::shared_ptr<AnimationClip> AnimationClip::parse(const Json& doc, LoadContext& ctx,
                                                    const FieldSite& site,
                                                    const std::string& name) {
  animdata::expectObject(doc, {"length", "loop", "tracks", "events"}, ctx, site);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = animdata::readBool(doc, "loop", false, ctx, site);
  // Collects the latest key or event time, so tracks and events must be read before the length,
  // which defaults to it and is checked against it.
  float last = 0.0f;
  if (doc.contains("tracks")) {
    const Json& tracks = animdata::requiredArray(doc, "tracks", ctx, site);
    for (size_t i = 0; i < tracks.size(); ++i) {
      clip->tracks.push_back(parseTrack(tracks[i], ctx, animdata::element(site, "tracks", i)));
      last = std::max(last, clip->tracks.back().times.back());
    }
  }
  if (doc.contains("events")) {
    const Json& events = animdata::requiredArray(doc, "events", ctx, site);
    for (size_t i = 0; i < events.size(); ++i) {
      clip->events.push_back(parseEvent(events[i], ctx, animdata::element(site, "events", i)));
      last = std::max(last, clip->events.back().time);
    }
    // A stable sort keeps events with the same time in the order of the file, which is the order
    // they fire in.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // A longer length is allowed and adds a hold at the end: a last key at 1.5 with length 2 keeps
  // its value for half a second. A clip without tracks, events or a length gets 0.
  clip->length = animdata::readFloat(doc, "length", last, ctx, site);
  if (clip->length < last)
    ctx.fail(animdata::child(site, "length"),
             "the length " + Json(clip->length).dump() + " is shorter than the last key or event");
  return clip;
}

// Accepts three forms: null for no clip, a path to a clip resource, or the clip written in place,
// which takes inlineName as its name. Null gives nullptr without an error, so callers must allow
// for it.
std::shared_ptr<AnimationClip> AnimationClip::parseReference(const Json& value, LoadContext& ctx,
                                                             const FieldSite& site,
                                                             const std::string& inlineName) {
  if (value.is_null()) return nullptr;
  if (value.is_string()) {
    auto clip = Resources::Load<AnimationClip>(value.get<std::string>());
    if (!clip) ctx.fail(site, "no animation clip \"" + value.get<std::string>() + "\"");
    return clip;
  }
  if (!value.is_object()) ctx.failExpected(site, "a clip path or an inline clip", value);
  return parse(value, ctx, site, inlineName);
}

// Maps total play time into the clip. With length 2, a loop at 5 gives 1 and at 4 gives 0, while a
// clip that does not loop stays at 2. The test for zero length also keeps fmod from dividing by
// zero.
float AnimationClip::localTime(double playTime) const {
  if (length <= 0.0f) return 0.0f;
  if (loop) return static_cast<float>(std::fmod(playTime, static_cast<double>(length)));
  return static_cast<float>(std::min(playTime, static_cast<double>(length)));
}

// Calls fn for events after `from` and up to and including `to`. When each call starts where the
// previous one ended, an event on the boundary fires once. includeFrom also takes in the start
// itself, which an event at time 0 needs on the first step.
void AnimationClip::forEachEventPassed(double from, double to, bool includeFrom,
                                       const std::function<void(const AnimationEvent&)>& fn) const {
  if (events.empty() || to < from) return;
  auto passed = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
  if (!loop || length <= 0.0f) {
    for (const auto& e : events) {
      if (passed(e.time)) fn(e);
    }
    return;
  }
  // Goes through each loop the span touches and shifts the event times by whole lengths. With
  // length 2, an event at 0.5 and a step from 1.8 to 4.6, loops 0 to 2 are tried, and the event
  // fires at 2.5 and 4.5 but not at 0.5.
  const double len = length;
  const double first = std::floor(from / len);
  // A frame long enough to pass a thousand loops still ends.
  const double lastLoop = std::min(std::floor(to / len), first + 1000.0);
  for (double k = first; k <= lastLoop; k += 1.0) {
    for (const auto& e : events) {
      if (passed(k * len + e.time)) fn(e);
    }
  }
}

}  // namespace tess
