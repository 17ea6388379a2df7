/*
 * Connects a clip's tracks to live objects and writes their values. bind resolves each track to a
 * Target at the same index, apply samples the bound tracks and writes what changed, and fireEvents
 * sends the clip's events to the root. Objects and components are held through handles that are
 * looked up at each use, so a target that has gone is skipped. A track that can't be resolved, or
 * whose field refuses a value, is marked unbound and gives a warning through the caller's
 * WarnOnce.
 */
#include "platform/anim/ClipBinding.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

namespace {

// Field writes go through the field's reader; plain values never defer work to this context.
LoadContext& writeContext() {
  // One context for all clip writes, made on first use, so a write doesn't build a new one.
  static LoadContext ctx("animation");
  return ctx;
}

// Takes the first component, in the object's order, whose registered type has a "color" field.
// Components without type information are passed over; null means none fits.
Component* firstWithColor(GameObject& o) {
  for (auto& c : o.components()) {
    if (c->typeInfo() != nullptr && c->typeInfo()->findField("color") != nullptr) return c.get();
  }
  return nullptr;
}

// Gives a field reader the JSON shape it expects: a plain number for width 1, otherwise an array.
// (1, 0, 0.5, 0) with width 3 becomes [1, 0, 0.5]. The width must not exceed the vector's four
// components.
nlohmann::json numbersJson(const glm::vec4& v, int width) {
  if (width == 1) return v.x;
  nlohmann::json a = nlohmann::json::array();
  for (int i = 0; i < width; ++i) a.push_back(v[i]);
  return a;
}

}  // namespace

void WarnOnce::warn(const std::string& line) {
  // The whole text is the key, so the same problem on another object or clip is still logged.
  if (said_.insert(line).second) log(line);
}

void ClipBinding::clear() {
  clip_.reset();
  root_.reset();
  targets_.clear();
}

// Rebuilds the targets from nothing, even for the clip already bound, so the last written values
// are forgotten and the next apply writes again. One failed track leaves the others working.
void ClipBinding::bind(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                       WarnOnce& warnings) {
  clip_ = std::move(clip);
  root_ = root.handle();
  targets_.clear();
  if (!clip_) return;
  // One target per track, including those that fail to bind, because apply pairs tracks and
  // targets by index.
  targets_.resize(clip_->tracks.size());
  for (size_t i = 0; i < clip_->tracks.size(); ++i) {
    const AnimationTrack& track = clip_->tracks[i];
    Target& target = targets_[i];
    GameObject* object = track.path.empty() ? &root : root.Find(track.path);
    const std::string where = "The animation \"" + clip_->name + "\" on \"" + root.path() + "\"";
    if (object == nullptr) {
      warnings.warn(where + " has no child \"" + track.path + "\"");
      continue;
    }
    target.object = object->handle();
    // Stays null for a track that names no component and isn't a colour track; such a track writes
    // to the object or its transform.
    Component* component = nullptr;
    if (track.target == TrackTarget::Color) {
      component = firstWithColor(*object);
      if (component == nullptr) {
        warnings.warn(where + ": \"" + object->path() + "\" has no component with a colour");
        continue;
      }
    } else if (track.component != nullptr) {
      component = findComponentOfType(*object, *track.component);
      if (component == nullptr) {
        warnings.warn(where + ": \"" + object->path() + "\" has no " + track.component->name +
                      " component");
        continue;
      }
    }
    if (component != nullptr) target.component = Handle<Component>(component->shared_from_this());
    target.bound = true;
  }
}

void ClipBinding::apply(float clipTime, WarnOnce& warnings) {
  if (!clip_) return;
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i].bound) write(clip_->tracks[i], targets_[i], clipTime, warnings);
  }
}

void ClipBinding::write(const AnimationTrack& track, Target& target, float clipTime,
                        WarnOnce& warnings) {
  GameObject* object = target.object.get();
  if (object == nullptr) return;
  Component* component = target.component.get();
  const bool onComponent = track.target == TrackTarget::Color ||
                           track.target == TrackTarget::Field ||
                           track.target == TrackTarget::Enabled;
  // Tracks that write to the object itself go on without a component; the others stop quietly if
  // theirs has gone.
  if (onComponent && component == nullptr) return;

  if (track.stepped) {
    const size_t step = track.stepIndex(clipTime);
    // Steps are compared by index, not by value. Moving from step 1 to step 2 writes even if both
    // hold the same value, while staying within step 1 doesn't.
    if (target.hasLast && step == target.lastStep) return;
    target.hasLast = true;
    target.lastStep = step;
    const nlohmann::json& value = track.steps[step];
    switch (track.target) {
      case TrackTarget::Active:
        object->SetActive(value.get<bool>());
        return;
      case TrackTarget::Enabled:
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->setEnabled(value.get<bool>());
        return;
      default:
        break;
    }
    try {
      track.field->read(*component, value, writeContext(), FieldSite{});
    } catch (const LoadError& e) {
      warnings.warn("The animation \"" + clip_->name + "\" could not set " + track.component->name +
                    "." + track.field->name + " on \"" + object->path() + "\": " + e.what());
      // Unbinding stops the same failing write from being tried at each later step; a new bind
      // tries it again.
      target.bound = false;
    }
    return;
  }

  const glm::vec4 v = track.sample(clipTime);
  // An exact comparison with the last value written, not with the object's present value, so a
  // change made elsewhere isn't noticed or undone while the sample stays the same.
  if (target.hasLast && v == target.last) return;
  target.hasLast = true;
  target.last = v;
  Transform& t = object->transform();
  switch (track.target) {
    case TrackTarget::Position: {
      // The present position is read first so that a single-axis track keeps the other two. With
      // axis 1 and a sample of 2, (5, 0, 7) becomes (5, 2, 7).
      glm::vec3 p = t.localPosition();
      if (track.axis >= 0)
        p[track.axis] = v.x;
      else
        p = glm::vec3(v);
      t.setLocalPosition(p);
      return;
    }
    case TrackTarget::Scale: {
      glm::vec3 s = t.localScale();
      if (track.axis >= 0)
        s[track.axis] = v.x;
      else
        s = glm::vec3(v);
      t.setLocalScale(s);
      return;
    }
    case TrackTarget::Rotation: {
      glm::vec3 e = track.axis >= 0 ? t.localEulerAngles() : glm::vec3(v);
      if (track.axis >= 0) e[track.axis] = v.x;
      t.setLocalEulerAngles(e);
      return;
    }
    default:
      break;
  }
  const FieldInfo* field =
      track.target == TrackTarget::Color ? component->typeInfo()->findField("color") : track.field;
  try {
    field->read(*component, numbersJson(v, track.width), writeContext(), FieldSite{});
  } catch (const LoadError& e) {
    warnings.warn("The animation \"" + clip_->name + "\" could not set " + field->name + " on \"" +
                  object->path() + "\": " + e.what());
    target.bound = false;
  }
}

void ClipBinding::fireEvents(double from, double to, bool includeFrom) {
  GameObject* root = root_.get();
  if (!clip_ || root == nullptr) return;
  clip_->forEachEventPassed(from, to, includeFrom,
                            [root](const AnimationEvent& e) { root->SendEvent(e.method, e.arg); });
}

}  // namespace tess
