/*
 * Connects names in data files to registered types, fields and methods, and reads, writes and
 * copies colours, references and events. Reading has two phases: a value is checked and stored at
 * once, but a reference is queued with defer and looked up when runDeferred runs, after the
 * objects have been made. Copying uses a CloneMap, so that references within a cloned tree lead to
 * the clones. Faults found in the data go through LoadContext::fail, which throws a LoadError with
 * one line.
 */
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace tess {

// ---- type table ----

const FieldInfo* TypeInfo::findField(std::string_view field) const {
  // Searches from the type itself towards its bases, so a field of a derived type hides a base
  // field of the same name.
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& f : t->fields) {
      if (f.name == field) return &f;
    }
  }
  return nullptr;
}

// The same order as findField: the most derived method of that name is found first.
const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    for (const auto& m : t->methods) {
      if (m.name == method) return &m;
    }
  }
  return nullptr;
}

// Visits base fields first, the reverse of findField's search. A hidden base field is visited too.
void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
  if (base != nullptr) base->forEachField(fn);
  for (const auto& f : fields) fn(f);
}

// A type counts as derived from itself. TypeInfo objects are compared by address, so both must
// come from the registry.
bool TypeInfo::derivesFrom(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  // The reference is taken before the pointer is moved away. It stays valid as types_ grows,
  // because each TypeInfo has its own heap allocation.
  TypeInfo& ref = *info;
  if (byName_.count(ref.name) != 0)
    log("The component type \"", ref.name, "\" is registered twice");
  // On a repeated name the later type wins lookups by name, while the earlier one stays in types_
  // and is still listed by all().
  byName_[ref.name] = &ref;
  byType_[ref.type] = &ref;
  types_.push_back(std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

// An int fits a Float parameter, so 2 will do for 2.0, but a float does not fit an Int. A method
// without a parameter fits only an empty argument.
bool MethodInfo::fits(const Value& argument) const {
  switch (arg) {
    case ArgKind::None:
      return std::holds_alternative<std::monostate>(argument);
    case ArgKind::Bool:
      return std::holds_alternative<bool>(argument);
    case ArgKind::Int:
      return std::holds_alternative<int>(argument);
    case ArgKind::Float:
      return std::holds_alternative<int>(argument) || std::holds_alternative<float>(argument);
    case ArgKind::String:
      return std::holds_alternative<std::string>(argument);
  }
  return false;
}

// True means that the method was found and called. An unregistered component type or an unknown
// method gives false without a log line.
bool TypeRegistry::invoke(Component& component, std::string_view method, const Value& arg) {
  const TypeInfo* type = component.typeInfo();
  const MethodInfo* m = type != nullptr ? type->findMethod(method) : nullptr;
  if (m == nullptr) return false;
  // Only an empty argument is refused here; a value passed to a method without a parameter is
  // handed on to it.
  if (m->arg != ArgKind::None && std::holds_alternative<std::monostate>(arg)) {
    log("The method ", type->name, ".", method, " needs an argument and got none");
    return false;
  }
  m->invoke(component, arg);
  return true;
}

// ---- load context ----

std::string describeJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
      // The dump keeps the quotes and escapes a line break, so the message remains one line.
      return "the string " + j.dump();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "the number " + j.dump();
    case nlohmann::json::value_t::array:
      return "a list of " + std::to_string(j.size());
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

std::string objectPathOf(const GameObject* o) {
  return o != nullptr ? o->path() : "?";
}

// Joins the parts that are known, as in "a.json: Room/Lamp: SpriteRenderer.color: expected ...".
// Without a component the field follows the object path after a colon. It never returns, so
// callers go on without testing again what they have just checked.
void LoadContext::fail(const FieldSite& site, const std::string& what) const {
  std::ostringstream line;
  line << file_ << ": ";
  line << (site.objectPath.empty() ? std::string("(file)") : site.objectPath);
  if (!site.component.empty()) line << ": " << site.component;
  if (!site.field.empty()) line << (site.component.empty() ? ": " : ".") << site.field;
  line << ": " << what;
  throw LoadError(line.str());
}

void LoadContext::failExpected(const FieldSite& site, const std::string& expected,
                               const nlohmann::json& got) const {
  fail(site, "expected " + expected + ", got " + describeJson(got));
}

// For "Canvas/Panel" the root name is "Canvas" and the rest, "Panel", is searched below that root.
// Without a slash the substr takes the whole path.
GameObject* LoadContext::resolve(const std::string& path) const {
  if (roots_ == nullptr || path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (auto& root : *roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return root.get();
    // Roots may share a name, so a miss under one goes on to the next root instead of ending the
    // search.
    if (GameObject* found = root->Find(std::string_view(path).substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* LoadContext::resolveOrFail(const std::string& path, const FieldSite& site) const {
  GameObject* o = resolve(path);
  if (o == nullptr) fail(site, "the path \"" + path + "\" names no object in this file");
  return o;
}

void LoadContext::runDeferred() {
  // The list is moved out first, so work that defers more work does not change the vector being
  // iterated. Such additions wait for another call.
  auto work = std::move(deferred_);
  deferred_.clear();
  for (auto& fn : work) fn();
}

// Accepts a component of a derived type as well, and returns the first match in component order.
Component* findComponentOfType(GameObject& o, const TypeInfo& type) {
  for (auto& c : o.components()) {
    if (c->typeInfo() != nullptr && c->typeInfo()->derivesFrom(type)) return c.get();
  }
  return nullptr;
}

// ---- field types ----

namespace {

bool parseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  // Each pass reads two digits: "#FF8000" gives 255, 128 and 0, so 1, about 0.502 and 0. Seven
  // characters make three passes and leave alpha at 1; nine make four.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned value = 0;
    const char* begin = text.data() + 1 + i * 2;
    auto [ptr, ec] = std::from_chars(begin, begin + 2, value, 16);
    // from_chars stops at the first character that is not a hex digit and still reports success,
    // so the end pointer must be checked to reject "1G".
    if (ec != std::errc() || ptr != begin + 2) return false;
    parts[i] = static_cast<float>(value) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

void FieldTraits<Color>::read(const nlohmann::json& j, Color& out, LoadContext& ctx,
                              const FieldSite& site) {
  if (j.is_string()) {
    if (!parseHexColor(j.get<std::string>(), out)) ctx.failExpected(site, expected(), j);
    return;
  }
  // Three numbers leave alpha at 1. List values are taken as they are, without the division by 255
  // that hex digits get.
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.failExpected(site, expected(), j);
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!isFloatNumber(j[i])) ctx.failExpected(site, expected(), j);
    parts[i] = j[i].get<float>();
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
}

void FieldTraits<Handle<GameObject>>::read(const nlohmann::json& j, Handle<GameObject>& out,
                                           LoadContext& ctx, const FieldSite& site) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (!j.is_string()) ctx.failExpected(site, expected(), j);
  const std::string path = j.get<std::string>();
  Handle<GameObject>* target = &out;
  LoadContext* c = &ctx;
  // The target may not have been built yet, so the lookup waits. The path and site are copied, but
  // the handle and the context are held by address and must stay in place until runDeferred.
  ctx.defer([target, path, c, site] { *target = c->resolveOrFail(path, site)->handle(); });
}

nlohmann::json FieldTraits<Handle<GameObject>>::write(const Handle<GameObject>& h) {
  return h ? nlohmann::json(h->path()) : nlohmann::json(nullptr);
}

// An object inside the cloned tree is replaced by its clone; one outside it is not in the map, and
// the copy keeps pointing to the original.
void FieldTraits<Handle<GameObject>>::copy(const Handle<GameObject>& src, Handle<GameObject>& dst,
                                           const CloneMap& map) {
  GameObject* o = src.get();
  if (o == nullptr) {
    dst.reset();
    return;
  }
  auto it = map.objects.find(o);
  dst = it != map.objects.end() ? it->second->handle() : src;
}

// The assign and matches callbacks carry the concrete component type, so this code serves every
// kind of component reference.
void ComponentRefTraits::read(const nlohmann::json& j, std::function<void(Component*)> assign,
                              std::function<bool(Component*)> matches, std::type_index type,
                              LoadContext& ctx, const FieldSite& site) {
  const TypeInfo* info = TypeRegistry::global().find(type);
  // Used only in the error message; an unregistered type is still matched through the callback.
  const std::string typeName = info != nullptr ? info->name : std::string("matching");
  if (j.is_null()) {
    assign(nullptr);
    return;
  }
  if (!j.is_string()) ctx.failExpected(site, "an object path or null", j);
  const std::string path = j.get<std::string>();
  LoadContext* c = &ctx;
  ctx.defer([assign, matches, typeName, path, c, site] {
    GameObject* o = c->resolveOrFail(path, site);
    // The path names an object, not a component, so with several matching components the first is
    // taken.
    for (auto& comp : o->components()) {
      if (matches(comp.get())) {
        assign(comp.get());
        return;
      }
    }
    c->fail(site, "the object \"" + path + "\" has no " + typeName + " component");
  });
}

nlohmann::json ComponentRefTraits::write(const Component* c) {
  return c ? nlohmann::json(c->gameObject().path()) : nlohmann::json(nullptr);
}

// The same rule as for object handles: components outside the cloned tree are kept as they are.
Component* ComponentRefTraits::remap(Component* c, const CloneMap& map) {
  if (c == nullptr) return nullptr;
  auto it = map.components.find(c);
  return it != map.components.end() ? it->second : c;
}

// ---- events ----

void Event::Invoke(const Value& arg) const {
  // Copies taken before any call: a listener may change the event it is called from, or destroy
  // its owner (a button that loads another scene at once), and nothing of `this` is read after.
  auto persistent = listeners;
  auto runtime = runtime_;
  for (const auto& l : persistent) {
    GameObject* target = l.target.get();
    // A target that no longer exists is skipped, and the remaining listeners still run.
    if (target == nullptr) continue;
    const TypeInfo* type = TypeRegistry::global().find(l.component);
    if (type == nullptr) continue;
    // The component is looked up on each call, so one removed since loading is passed over.
    if (Component* c = findComponentOfType(*target, *type)) {
      // An argument stored in the listener wins over the caller's: with 3 stored, Invoke(5) passes
      // 3; with none stored it passes 5.
      TypeRegistry::invoke(*c, l.method,
                           std::holds_alternative<std::monostate>(l.arg) ? arg : l.arg);
    }
  }
  // Listeners added at run time come after those from data and always get the caller's argument.
  for (const auto& fn : runtime) fn(arg);
}

void FieldTraits<Event>::read(const nlohmann::json& j, Event& out, LoadContext& ctx,
                              const FieldSite& site) {
  if (!j.is_array()) ctx.failExpected(site, expected(), j);
  out.listeners.clear();
  // Sized in full before the loop, because the deferred work below keeps pointers to the elements
  // and a growing vector would move them.
  out.listeners.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& spec = j[i];
    // A copy of the site for each listener, so that an error names its index: a fault in the
    // second entry of "onClick" is reported at "onClick[1]".
    FieldSite at = site;
    // Appended piece by piece: GCC 12 at -O3 takes `"[" + std::to_string(i)` for an overflow.
    at.field += '[';
    at.field += std::to_string(i);
    at.field += ']';
    if (!spec.is_object()) ctx.failExpected(at, expected(), spec);
    for (auto it = spec.begin(); it != spec.end(); ++it) {
      // Unknown keys fail the load, so a misspelt "arg" is reported rather than ignored.
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
          it.key() != "arg") {
        ctx.fail(at, "unknown key \"" + it.key() + "\" in a listener");
      }
    }
    if (!spec.contains("target") || !spec["target"].is_string())
      ctx.fail(at, "a listener needs a \"target\" object path");
    if (!spec.contains("component") || !spec["component"].is_string())
      ctx.fail(at, "a listener needs a \"component\" type name");
    if (!spec.contains("method") || !spec["method"].is_string())
      ctx.fail(at, "a listener needs a \"method\" name");
    EventListener& l = out.listeners[i];
    l.component = spec["component"].get<std::string>();
    l.method = spec["method"].get<std::string>();
    // The type and method need only the registry, so they are checked at once; the target object
    // has to wait for the deferred step.
    const TypeInfo* type = TypeRegistry::global().find(l.component);
    if (type == nullptr) ctx.fail(at, "unknown component type \"" + l.component + "\"");
    const MethodInfo* method = type->findMethod(l.method);
    if (method == nullptr)
      ctx.fail(at, "the component type " + l.component + " has no method \"" + l.method + "\"");
    if (spec.contains("arg")) {
      const auto& a = spec["arg"];
      // Integers are tested before numbers in general, since is_number is true for both: 2 is
      // stored as an int and 2.5 as a float.
      if (a.is_boolean())
        l.arg = a.get<bool>();
      else if (a.is_number_integer())
        l.arg = a.get<int>();
      else if (a.is_number())
        l.arg = a.get<float>();
      else if (a.is_string())
        l.arg = a.get<std::string>();
      else
        ctx.failExpected(at, "an argument (bool, number or string)", a);
    }
    const std::string path = spec["target"].get<std::string>();
    EventListener* target = &l;
    LoadContext* c = &ctx;
    ctx.defer([target, path, c, at, type] {
      GameObject* o = c->resolveOrFail(path, at);
      // Checked while loading, because Invoke skips a missing component without a message.
      if (findComponentOfType(*o, *type) == nullptr)
        c->fail(at, "the object \"" + path + "\" has no " + type->name + " component");
      target->target = o->handle();
    });
  }
}

nlohmann::json FieldTraits<Event>::write(const Event& e) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& l : e.listeners) {
    nlohmann::json spec = {{"target", l.target ? nlohmann::json(l.target->path()) : nullptr},
                           {"component", l.component},
                           {"method", l.method}};
    std::visit(
        [&spec](const auto& v) {
          // An empty argument writes no "arg" key, so reading the result back again gives a
          // listener that passes on the caller's argument.
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) spec["arg"] = v;
        },
        l.arg);
    a.push_back(spec);
  }
  return a;
}

// Only the listeners from data are copied; those added at run time to src are not carried over,
// and dst keeps its own.
void FieldTraits<Event>::copy(const Event& src, Event& dst, const CloneMap& map) {
  dst.listeners = src.listeners;
  // Source and destination are the same handle here, which works because copy looks the object up
  // before it assigns.
  for (auto& l : dst.listeners) FieldTraits<Handle<GameObject>>::copy(l.target, l.target, map);
}

}  // namespace tess
