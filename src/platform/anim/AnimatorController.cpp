/*
 * Turns a controller's JSON document into an AnimatorController, stopping at the first fault with
 * an error that carries the place in the file. Names become indices during the read: conditions
 * hold a parameter's index, transitions hold state indices, and each state holds the indices of
 * its own transitions. That fixes the order of the work in parse: parameters, then state names,
 * then state details, then the default state and the transitions. The parsing code relies on
 * ctx.fail not returning, since the lines after a check use the value that was checked. loadFile
 * turns a LoadError into a log line and a null result.
 */
#include "platform/anim/AnimatorController.h"

#include <map>

#include "platform/anim/AnimData.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace tess {

using animdata::Json;

namespace {

const char* kAnyState = "*";

std::string placeOf(const char* list, size_t index, const std::string& name = {}) {
  std::string place = std::string(list) + "[" + std::to_string(index) + "]";
  if (!name.empty()) place += " \"" + name + "\"";
  return place;
}

AnimatorParameter parseParameter(const Json& spec, LoadContext& ctx, const FieldSite& site) {
  animdata::expectObject(spec, {"name", "type", "default"}, ctx, site);
  AnimatorParameter p;
  p.name = animdata::requiredString(spec, "name", ctx, site);
  const std::string type = animdata::requiredString(spec, "type", ctx, site);
  const FieldSite at = animdata::child(site, "default");
  const bool hasDefault = spec.contains("default");
  // The const operator[] must not be used on a missing key, so hasDefault guards it. Without a
  // default this is a null Json, and the branches below test hasDefault before they convert it.
  const Json& d = hasDefault ? spec["default"] : Json();
  if (type == "bool") {
    p.type = AnimatorParameterType::Bool;
    if (hasDefault && !d.is_boolean()) ctx.failExpected(at, "true or false", d);
    p.defaultBool = hasDefault && d.get<bool>();
  } else if (type == "int") {
    p.type = AnimatorParameterType::Int;
    if (hasDefault && !d.is_number_integer()) ctx.failExpected(at, "a whole number", d);
    p.defaultInt = hasDefault ? d.get<int>() : 0;
  } else if (type == "float") {
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = hasDefault ? animdata::asFloat(d, ctx, at) : 0.0f;
  } else if (type == "trigger") {
    p.type = AnimatorParameterType::Trigger;
    // Even "default": false is refused here, so a parsed trigger keeps defaultBool at false.
    if (hasDefault) ctx.fail(at, "a trigger has no default");
  } else {
    ctx.fail(animdata::child(site, "type"),
             "unknown parameter type \"" + type + "\" (expected bool, int, float or trigger)");
  }
  return p;
}

// Checks a hook completely before an Animator needs one: the type must be registered, derive from
// StateMachineBehaviour and be creatable, and each key must be one of its fields with a value its
// reader accepts. Only the type and the raw JSON values are kept; the instance made here is
// dropped on return.
StateHookSpec parseHook(const Json& spec, LoadContext& ctx, const FieldSite& site) {
  if (!spec.is_object()) ctx.failExpected(site, "a hook {\"type\": ..., fields}", spec);
  const std::string typeName = animdata::requiredString(spec, "type", ctx, site);
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  const TypeInfo* base = TypeRegistry::global().find<StateMachineBehaviour>();
  if (type == nullptr)
    ctx.fail(animdata::child(site, "type"), "unknown state hook type \"" + typeName + "\"");
  // type->create is tested here because it is called just below. A registered type without a
  // creator is reported the same way as one that is no hook.
  if (base == nullptr || !type->derivesFrom(*base) || !type->create)
    ctx.fail(animdata::child(site, "type"), "\"" + typeName + "\" is not a state hook type");
  StateHookSpec hook;
  hook.type = type;
  // The hook's fields are read now, on a spare instance, so a wrong value fails the file.
  std::shared_ptr<Component> probe = type->create();
  // The field readers get a context of their own for the same file name, so whatever they leave in
  // it stays apart from ctx.
  LoadContext probeCtx(ctx.file());
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    if (it.key() == "type") continue;
    const FieldInfo* field = type->findField(it.key());
    const FieldSite at = animdata::child(site, it.key());
    if (field == nullptr)
      ctx.fail(at, "the state hook type " + typeName + " has no field \"" + it.key() + "\"");
    field->read(*probe, it.value(), probeCtx, at);
    // The JSON value is stored, not what the probe read from it, so it can be read again into
    // another instance.
    hook.fields[it.key()] = it.value();
  }
  return hook;
}

// Needs the controller's parameters to be complete, since the name is turned into an index here
// and the parameter's type decides which ops and values are allowed. With no "op", a trigger means
// "set" and a bool means "true"; a number has no default and fails.
AnimatorCondition parseCondition(const Json& spec, const AnimatorController& c, LoadContext& ctx,
                                 const FieldSite& site) {
  animdata::expectObject(spec, {"parameter", "op", "value"}, ctx, site);
  AnimatorCondition cond;
  const std::string name = animdata::requiredString(spec, "parameter", ctx, site);
  cond.parameter = c.findParameter(name);
  if (cond.parameter < 0)
    ctx.fail(animdata::child(site, "parameter"), "no parameter \"" + name + "\"");
  const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
  const bool isBool = type == AnimatorParameterType::Bool;
  const bool isTrigger = type == AnimatorParameterType::Trigger;
  std::string op =
      animdata::readString(spec, "op", isTrigger ? "set" : (isBool ? "true" : ""), ctx, site);
  const FieldSite opSite = animdata::child(site, "op");
  // "true" and "set" give the same mode, so the checks below compare the op's text rather than
  // cond.mode. Otherwise a trigger with the op "true" would pass.
  static const std::map<std::string, ConditionMode> kOps = {
      {"true", ConditionMode::True},        {"false", ConditionMode::False},
      {"set", ConditionMode::True},         {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less},        {"equals", ConditionMode::Equals},
      {"notEqual", ConditionMode::NotEqual}};
  if (op.empty()) ctx.fail(site, "the parameter \"" + name + "\" is compared: \"op\" is missing");
  auto found = kOps.find(op);
  if (found == kOps.end()) ctx.fail(opSite, "unknown op \"" + op + "\"");
  cond.mode = found->second;
  if (isTrigger && op != "set")
    ctx.fail(opSite, "the trigger \"" + name + "\" takes the op \"set\"");
  if (isBool && op != "true" && op != "false")
    ctx.fail(opSite, "the bool \"" + name + "\" takes the op \"true\" or \"false\"");
  if (!isBool && !isTrigger) {
    if (op == "true" || op == "false" || op == "set")
      ctx.fail(opSite, "the number \"" + name +
                           "\" takes the op \"greater\", \"less\", \"equals\" or \"notEqual\"");
    const FieldSite valueSite = animdata::child(site, "value");
    const Json& v = animdata::required(spec, "value", ctx, site);
    // asFloat alone would let 2.5 through for an int parameter, so whole numbers are checked
    // first. The threshold is held as a float for both number types.
    if (type == AnimatorParameterType::Int && !v.is_number_integer())
      ctx.failExpected(valueSite, "a whole number", v);
    cond.threshold = animdata::asFloat(v, ctx, valueSite);
  } else if (spec.contains("value")) {
    // A value on a bool or trigger fails instead of being ignored, so { "op": "true", "value": 0 }
    // can't look as if the 0 counted.
    ctx.fail(animdata::child(site, "value"), "the " + std::string(isBool ? "bool" : "trigger") +
                                                 " \"" + name + "\" takes no value");
  }
  return cond;
}

// Finds the index of the state named under key, failing when there is none. State names must
// already be in the controller.
int stateByName(const AnimatorController& c, const Json& spec, const char* key, LoadContext& ctx,
                const FieldSite& site) {
  const std::string name = animdata::requiredString(spec, key, ctx, site);
  // The key is made a std::string so that its text is compared, not its pointer. Only "from" may
  // be "*"; as a "to" it is looked up like an ordinary state name.
  if (std::string(key) == "from" && name == kAnyState) return -1;
  const int index = c.findState(name);
  if (index < 0) ctx.fail(animdata::child(site, key), "no state \"" + name + "\"");
  return index;
}

// Reads one transition against a controller whose parameters and state names are already filled
// in. It doesn't add the result to any list; parse does that from the returned from index.
AnimatorTransition parseTransition(const Json& spec, const AnimatorController& c, LoadContext& ctx,
                                   const FieldSite& site) {
  animdata::expectObject(
      spec, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}, ctx, site);
  AnimatorTransition t;
  t.from = stateByName(c, spec, "from", ctx, site);
  t.to = stateByName(c, spec, "to", ctx, site);
  if (spec.contains("conditions")) {
    const Json& list = animdata::requiredArray(spec, "conditions", ctx, site);
    for (size_t i = 0; i < list.size(); ++i)
      t.conditions.push_back(
          parseCondition(list[i], c, ctx, animdata::element(site, "conditions", i)));
  }
  // An absent exit time leaves the optional empty, which differs from 0: "exitTime": 0 counts as
  // an exit time in the last check below, even with no conditions.
  if (spec.contains("exitTime")) {
    t.exitTime = animdata::readFloat(spec, "exitTime", 0.0f, ctx, site);
    if (*t.exitTime < 0.0f)
      ctx.fail(animdata::child(site, "exitTime"), "an exit time is 0 or more");
  }
  // The key is accepted so that a file may spell out 0, but any other value fails.
  if (animdata::readFloat(spec, "duration", 0.0f, ctx, site) != 0.0f)
    ctx.fail(animdata::child(site, "duration"),
             "states switch at once: a transition's duration is 0");
  t.canTransitionToSelf = animdata::readBool(spec, "canTransitionToSelf", false, ctx, site);
  if (t.canTransitionToSelf && t.from != -1)
    ctx.fail(animdata::child(site, "canTransitionToSelf"),
             "only a transition from any state (\"*\") takes this");
  // An empty "conditions" list counts as no condition. The test is on whether exitTime holds a
  // value, not on the value itself.
  if (t.conditions.empty() && !t.exitTime)
    ctx.fail(site, "a transition needs a condition or an exit time");
  return t;
}

}  // namespace

// A linear search that gives the index, or -1 for an unknown name. parse refuses duplicate names,
// so a parsed controller has at most one match.
int AnimatorController::findParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::findState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::warnOnce(const std::string& key, const std::string& line) const {
  // insert reports true only when the key was new, so later calls with that key log nothing even
  // if their line differs. The set is mutable because this method is const.
  if (warned_.insert(key).second) log(line);
}

std::shared_ptr<AnimatorController> AnimatorController::parse(const Json& doc,
                                                              const std::string& file) {
  LoadContext ctx(file);
  const FieldSite top;
  animdata::expectObject(doc, {"parameters", "states", "defaultState", "transitions"}, ctx, top);
  auto c = std::make_shared<AnimatorController>();
  c->file = file;

  if (doc.contains("parameters")) {
    const Json& list = animdata::requiredArray(doc, "parameters", ctx, top);
    for (size_t i = 0; i < list.size(); ++i) {
      const FieldSite site{placeOf("parameters", i), "", ""};
      AnimatorParameter p = parseParameter(list[i], ctx, site);
      // Checked before the push, so the parameter can't match itself. Unique names keep the index
      // that a condition stores unambiguous.
      if (c->findParameter(p.name) >= 0)
        ctx.fail(site, "a second parameter named \"" + p.name + "\"");
      c->parameters.push_back(std::move(p));
    }
  }

  const Json& states = animdata::requiredArray(doc, "states", ctx, top);
  if (states.empty()) ctx.fail(animdata::child(top, "states"), "a controller needs a state");
  // Names first, so a transition may name a state further down the file.
  for (size_t i = 0; i < states.size(); ++i) {
    FieldSite site{placeOf("states", i), "", ""};
    animdata::expectObject(states[i], {"name", "clip", "speed", "hooks"}, ctx, site);
    AnimatorState s;
    s.name = animdata::requiredString(states[i], "name", ctx, site);
    if (c->findState(s.name) >= 0) ctx.fail(site, "a second state named \"" + s.name + "\"");
    c->states.push_back(std::move(s));
  }
  // Second pass over the same array: c->states[i] was made from states[i], so the indices match.
  // No state is added in this loop, which keeps the reference s valid.
  for (size_t i = 0; i < states.size(); ++i) {
    AnimatorState& s = c->states[i];
    const FieldSite site{placeOf("states", i, s.name), "", ""};
    const Json& spec = states[i];
    s.speed = animdata::readFloat(spec, "speed", 1.0f, ctx, site);
    if (spec.contains("clip"))
      s.clip = AnimationClip::parseReference(spec["clip"], ctx, animdata::child(site, "clip"),
                                             animdata::shortFileName(file) + ": " + s.name);
    if (spec.contains("hooks")) {
      const Json& hooks = animdata::requiredArray(spec, "hooks", ctx, site);
      for (size_t h = 0; h < hooks.size(); ++h)
        s.hooks.push_back(parseHook(hooks[h], ctx, animdata::element(site, "hooks", h)));
    }
  }

  // Without "defaultState" the first state in the file is the default; index 0 exists because an
  // empty list was refused above.
  c->defaultState = 0;
  if (doc.contains("defaultState")) {
    const std::string name = animdata::readString(doc, "defaultState", "", ctx, top);
    c->defaultState = c->findState(name);
    if (c->defaultState < 0)
      ctx.fail(animdata::child(top, "defaultState"), "no state \"" + name + "\"");
  }

  if (doc.contains("transitions")) {
    const Json& list = animdata::requiredArray(doc, "transitions", ctx, top);
    for (size_t i = 0; i < list.size(); ++i) {
      c->transitions.push_back(
          parseTransition(list[i], *c, ctx, FieldSite{placeOf("transitions", i), "", ""}));
      // Each transition is filed by where it starts, using its index in the full list. With
      // transitions from "A", "*" and "A", state A gets 0 and 2, and anyStateTransitions gets 1.
      // Appending in file order keeps each list in that order.
      const int from = c->transitions.back().from;
      const int index = static_cast<int>(i);
      if (from < 0)
        c->anyStateTransitions.push_back(index);
      else
        c->states[static_cast<size_t>(from)].transitions.push_back(index);
    }
  }
  return c;
}

// The lambda passes path on as the document's file name, so errors and log lines show it. Only
// LoadError is caught here; other exceptions go on to the caller.
std::shared_ptr<AnimatorController> AnimatorController::loadFile(const std::string& path) {
  try {
    return loadJsonFile(path, [&](const Json& doc) { return parse(doc, path); });
  } catch (const LoadError& e) {
    log("Animator controller couldn't be loaded: ", e.what());
    return nullptr;
  }
}

}  // namespace tess
