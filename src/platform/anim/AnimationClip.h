// An animation clip: keyframe tracks on the animated object and its children, and animation
// events at clip times. A clip is a resource of its own ("Anim/BirdFly" read from
// "Anim/BirdFly.anim.json") or written inline in a controller or a timeline; the format is in
// docs/architecture.md ("Animation").
//
// Values between keys follow value = start + (end - start) * t; the active flag, bools, whole
// numbers and texts (a sprite's resource path) change at their keys without blending.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/FieldTraits.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Value.h"

namespace tess {

struct TypeInfo;
struct FieldInfo;

// What a track writes on its object.
enum class TrackTarget {
  Position,  // local position
  Scale,     // local scale
  Rotation,  // local Euler angles in degrees
  Color,     // the "color" field of the first component that has one (sprite, text, image)
  Active,    // the object's active flag
  Field,     // a registered field of a component, by type and field name
  Enabled,   // the enabled flag of a behaviour (a collider, a renderer)
};

struct AnimationTrack {
  std::string path;  // child path from the animated object; "" is the object itself
  TrackTarget target = TrackTarget::Position;
  int axis = -1;  // one axis of position, scale or rotation (0 x, 1 y, 2 z), -1 all three
  int width = 1;  // numbers per key of an interpolated track
  bool stepped = false;
  const TypeInfo* component = nullptr;  // Field and Enabled tracks
  const FieldInfo* field = nullptr;     // Field tracks
  std::vector<float> times;             // ascending
  std::vector<glm::vec4> values;        // interpolated keys
  std::vector<nlohmann::json> steps;    // stepped keys, as the data gave them

  // The interpolated value at clip time t (held before the first and after the last key).
  glm::vec4 sample(float t) const;
  // The stepped key in force at clip time t.
  size_t stepIndex(float t) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string method;  // sent to the components of the animated object
  Value arg;
};

class AnimationClip : public Resource {
 public:
  std::string name;  // the resource path, or "<controller>: <state>" for an inline clip
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time

  // Reads a clip document; a fault is a LoadError naming ctx's file and the place.
  static std::shared_ptr<AnimationClip> parse(const nlohmann::json& doc, LoadContext& ctx,
                                              const FieldSite& site, const std::string& name);
  // A clip value in a controller or timeline: a resource path or an inline clip.
  static std::shared_ptr<AnimationClip> parseReference(const nlohmann::json& value,
                                                       LoadContext& ctx, const FieldSite& site,
                                                       const std::string& inlineName);

  // The clip time of a play time (seconds since the clip started): wrapped when the clip loops,
  // held at the end when it does not.
  float localTime(double playTime) const;
  // Every event passed when the play time moves from `from` to `to`, in order; the event at
  // `from` itself only when includeFrom (the first step of a play). Looping clips pass their
  // events again on every loop.
  void forEachEventPassed(double from, double to, bool includeFrom,
                          const std::function<void(const AnimationEvent&)>& fn) const;
};

}  // namespace tess
