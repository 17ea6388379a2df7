/*
 * Passes a component's calls on to its owning object or to the current engine's routine scheduler.
 * The activation, routine and message calls allow for a missing owner, while transform and name
 * need one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::name() const {
  return owner_->name();
}

std::string Component::typeName() const {
  return typeInfo_ != nullptr ? typeInfo_->name : std::string(typeid(*this).name());
}

bool Component::isActiveAndEnabled() const {
  return owner_ != nullptr && !destroyed_ && isEnabledFlag() && owner_->activeInHierarchy() &&
         owner_->inWorld();
}

RoutineHandle Component::StartCoroutine(Routine&& routine) {
  if (owner_ == nullptr || !owner_->activeInHierarchy() || destroyed_) {
    log("A routine of ", typeName(), " on \"", owner_ ? owner_->path() : std::string("?"),
        "\" could not start: its object is inactive");
    return {};
  }
  return Engine::current().routines().start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  // A handle whose state is gone, or whose routine belongs to another component, is ignored.
  if (auto s = handle.state().lock(); s && s->owner == this) {
    Engine::current().routines().stop(s);
  }
}

void Component::StopAllCoroutines() {
  // Does nothing when no engine is current, whereas starting a routine needs one.
  if (Engine* e = Engine::currentOrNull()) e->routines().stopAllOf(this);
}

void Component::SendMessage(const std::string& method, const Value& arg) const {
  if (owner_ != nullptr) owner_->SendMessage(method, arg);
}

void Component::refreshActivation() {
  if (owner_ != nullptr) owner_->refreshComponent(*this);
}

void Behaviour::setEnabled(bool on) {
  // Setting the same value again causes no refresh. Otherwise the flag changes first, so the
  // refresh sees the new state.
  if (enabled_ == on) return;
  enabled_ = on;
  refreshActivation();
}

}  // namespace tess
