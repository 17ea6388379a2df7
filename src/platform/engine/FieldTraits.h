// How each field type is read from scene data, written for inspection, and copied by
// instantiation. References to objects and components are paths inside the file being loaded,
// resolved in a second pass once every object exists.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Resources.h"

namespace tess {

class GameObject;
class Component;
struct TypeInfo;

// One line: file, object path, field, what was expected.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a value stands: for the error line.
struct FieldSite {
  std::string objectPath;
  std::string component;
  std::string field;
};

// Carries one file's load through the traits. A read either stores its value or ends in fail(),
// which does not return, so the lines after a check may rely on it. References wait in deferred_
// until runDeferred(), when paths can be resolved against the roots.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  [[noreturn]] void fail(const FieldSite& site, const std::string& what) const;
  [[noreturn]] void failExpected(const FieldSite& site, const std::string& expected,
                                 const nlohmann::json& got) const;

  // The roots of the file being loaded: paths start at one of them ("Canvas/Panel").
  void setRoots(const std::vector<std::shared_ptr<GameObject>>* roots) { roots_ = roots; }
  GameObject* resolve(const std::string& path) const;
  GameObject* resolveOrFail(const std::string& path, const FieldSite& site) const;

  // Work for the second pass, run once every object of the file exists.
  void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  // The queued closures write to fields by address, so objects and lists read so far must not move
  // or be resized before this runs.
  void runDeferred();

 private:
  std::string file_;
  const std::vector<std::shared_ptr<GameObject>>* roots_ = nullptr;
  std::vector<std::function<void()>> deferred_;
};

// The originals of a copied tree and their copies, so references inside the copy point into it.
struct CloneMap {
  // Keyed by the original's address, with the copy as the value. The pointers own nothing, so both
  // trees must be alive while the map is used.
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

std::string describeJson(const nlohmann::json& j);
std::string objectPathOf(const GameObject* o);
// The first component of `o` whose type is T or derives from it.
Component* findComponentOfType(GameObject& o, const TypeInfo& type);

// A JSON number a float can hold: 1e308 is valid JSON but would read as infinity.
inline bool isFloatNumber(const nlohmann::json& j) {
  // The type is tested first because get<double>() throws on a string or a list. The size is
  // compared as a double, before any narrowing: 3.4e38 passes, 3.5e38 does not.
  return j.is_number() &&
         std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Declared without a body, so a field type that has no specialization fails to compile. Enable is
// the slot for the enable_if conditions below, which cover whole families of types at once.
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static const char* expected() { return "true or false"; }
  static void read(const nlohmann::json& j, bool& out, LoadContext& ctx, const FieldSite& site) {
    // Numbers are not taken for truth values: 1 or 0 in the data is an error.
    if (!j.is_boolean()) ctx.failExpected(site, expected(), j);
    out = j.get<bool>();
  }
  static nlohmann::json write(bool v) { return v; }
  static void copy(bool src, bool& dst, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const char* expected() { return "a whole number"; }
  static void read(const nlohmann::json& j, T& out, LoadContext& ctx, const FieldSite& site) {
    // A number written with a decimal point is a float to the JSON parser, so 3.0 is refused here
    // although its value is whole.
    if (!j.is_number_integer()) ctx.failExpected(site, expected(), j);
    // Beyond the field's range a number would wrap into another one.
    const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>())
                                             : std::in_range<T>(j.get<int64_t>());
    // The signed and unsigned cases are kept apart, so a value above the int64 maximum is not
    // first turned negative. For a uint8_t field 255 fits, while 256 and -1 do not; the message
    // gives the range 0 to 255.
    if (!fits)
      ctx.failExpected(site,
                       "a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                           " to " + std::to_string(std::numeric_limits<T>::max()),
                       j);
    out = j.get<T>();
  }
  static nlohmann::json write(T v) { return v; }
  static void copy(T src, T& dst, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static const char* expected() { return "a whole number"; }
  static void read(const nlohmann::json& j, T& out, LoadContext& ctx, const FieldSite& site) {
    if (!j.is_number_integer()) ctx.failExpected(site, expected(), j);
    // The scene data holds the enumerator's number and not its name, so renumbering an enum
    // changes what existing files mean.
    out = static_cast<T>(j.get<int>());
  }
  static nlohmann::json write(T v) { return static_cast<int>(v); }
  static void copy(T src, T& dst, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* expected() { return "a number"; }
  static void read(const nlohmann::json& j, T& out, LoadContext& ctx, const FieldSite& site) {
    if (!j.is_number()) ctx.failExpected(site, expected(), j);
    // The float limit holds for double fields too: 1e39 is refused whichever type T is. Testing
    // this apart from is_number() gives the error its own wording.
    if (!isFloatNumber(j)) ctx.failExpected(site, "a number within the range of a float", j);
    out = j.get<T>();
  }
  static nlohmann::json write(T v) { return v; }
  static void copy(T src, T& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
  static const char* expected() { return "a string"; }
  static void read(const nlohmann::json& j, std::string& out, LoadContext& ctx,
                   const FieldSite& site) {
    if (!j.is_string()) ctx.failExpected(site, expected(), j);
    out = j.get<std::string>();
  }
  static nlohmann::json write(const std::string& v) { return v; }
  static void copy(const std::string& src, std::string& dst, const CloneMap&) { dst = src; }
};

// The shared body of the vec2, vec3 and vec4 traits below, which inherit it and add nothing.
template <int N>
struct VectorFieldTraits {
  using V = glm::vec<N, float, glm::defaultp>;
  static const char* expected() {
    if constexpr (N == 2) return "a list of 2 numbers";
    if constexpr (N == 3) return "a list of 3 numbers";
    return "a list of 4 numbers";
  }
  static void read(const nlohmann::json& j, V& out, LoadContext& ctx, const FieldSite& site) {
    // A JSON object also has a size(), so the list test comes first. The length must match
    // exactly: [1, 2] for a vec3 is an error and is not padded.
    if (!j.is_array() || j.size() != N) ctx.failExpected(site, expected(), j);
    for (int i = 0; i < N; ++i) {
      const nlohmann::json& part = j[static_cast<size_t>(i)];
      if (!part.is_number()) ctx.failExpected(site, expected(), j);
      if (!isFloatNumber(part))
        ctx.failExpected(site, std::string(expected()) + " within the range of a float", j);
      out[i] = j[static_cast<size_t>(i)].get<float>();
    }
  }
  static nlohmann::json write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void copy(const V& src, V& dst, const CloneMap&) { dst = src; }
};
template <>
struct FieldTraits<glm::vec2> : VectorFieldTraits<2> {};
template <>
struct FieldTraits<glm::vec3> : VectorFieldTraits<3> {};
template <>
struct FieldTraits<glm::vec4> : VectorFieldTraits<4> {};

template <>
struct FieldTraits<Color> {
  static const char* expected() { return "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb[aa]\")"; }
  static void read(const nlohmann::json& j, Color& out, LoadContext& ctx, const FieldSite& site);
  // Writes four numbers whichever form was read, so "#ff0000" comes back as a list that includes
  // alpha.
  static nlohmann::json write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static void copy(const Color& src, Color& dst, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  // A static for each T, so the pointer that expected() returns stays valid after the call. The
  // text nests: a list of float lists reads "a list of a list of a number".
  static std::string& expectedText() {
    static std::string text = std::string("a list of ") + FieldTraits<T>::expected();
    return text;
  }
  static const char* expected() { return expectedText().c_str(); }
  static void read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx,
                   const FieldSite& site) {
    if (!j.is_array()) ctx.failExpected(site, expected(), j);
    // Sized first: deferred references keep pointing at their element.
    out.clear();
    // Together with clear() this starts from default elements, so values set before the load are
    // replaced and not merged.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Each element gets its own site, so an error can name "points[2]" or, in a list of lists,
      // "grid[1][0]".
      FieldSite at = site;
      // Appended piece by piece: GCC 12 at -O3 takes "[" + to_string(i) for an overflow.
      at.field.append("[").append(std::to_string(i)).append("]");
      FieldTraits<T>::read(j[i], out[i], ctx, at);
    }
  }
  static nlohmann::json write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::write(e));
    return a;
  }
  // Goes element by element because handles need the map: plain assignment would leave the copy
  // pointing at the originals. src and dst must be different lists, since dst is emptied first.
  static void copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::copy(src[i], dst[i], map);
  }
};

// std::vector<bool> has no element references; it is read and copied as a whole.
template <>
struct FieldTraits<std::vector<bool>> {
  static const char* expected() { return "a list of true or false"; }
  static void read(const nlohmann::json& j, std::vector<bool>& out, LoadContext& ctx,
                   const FieldSite& site) {
    if (!j.is_array()) ctx.failExpected(site, expected(), j);
    out.clear();
    for (const auto& e : j) {
      if (!e.is_boolean()) ctx.failExpected(site, expected(), j);
      out.push_back(e.get<bool>());
    }
  }
  static nlohmann::json write(const std::vector<bool>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (bool b : v) a.push_back(b);
    return a;
  }
  static void copy(const std::vector<bool>& src, std::vector<bool>& dst, const CloneMap&) {
    dst = src;
  }
};

template <>
struct FieldTraits<Handle<GameObject>> {
  static const char* expected() { return "an object path or null"; }
  static void read(const nlohmann::json& j, Handle<GameObject>& out, LoadContext& ctx,
                   const FieldSite& site);
  static nlohmann::json write(const Handle<GameObject>& h);
  static void copy(const Handle<GameObject>& src, Handle<GameObject>& dst, const CloneMap& map);
};

// A component reference: the path of an object that carries a component of that type.
struct ComponentRefTraits {
  // One non-template body serves the component handle types. The caller supplies what depends on
  // T: matches tests whether a component is a T, and assign stores the result, possibly after this
  // call has returned.
  static void read(const nlohmann::json& j, std::function<void(Component*)> assign,
                   std::function<bool(Component*)> matches, std::type_index type, LoadContext& ctx,
                   const FieldSite& site);
  static nlohmann::json write(const Component* c);
  static Component* remap(Component* c, const CloneMap& map);
};

template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static const char* expected() { return "an object path or null"; }
  static void read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx,
                   const FieldSite& site);
  static nlohmann::json write(const Handle<T>& h) { return ComponentRefTraits::write(h.get()); }
  static void copy(const Handle<T>& src, Handle<T>& dst, const CloneMap& map) {
    Component* c = ComponentRefTraits::remap(src.get(), map);
    // remap returns a plain Component, so the shared pointer has to be cast back to T. A null
    // result gives an empty handle.
    dst = c ? Handle<T>(std::dynamic_pointer_cast<T>(c->shared_from_this())) : Handle<T>();
  }
};

// A resource by its path without extension ("Audio/Fly"); null or "" is none.
template <class R>
struct FieldTraits<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>> {
  static const char* expected() { return "a resource path or null"; }
  static void read(const nlohmann::json& j, std::shared_ptr<R>& out, LoadContext& ctx,
                   const FieldSite& site) {
    // is_string() guards the get(), which would throw on another type before the error line could
    // be made.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.failExpected(site, expected(), j);
    // Loaded at once and not deferred, because the lookup needs just the path and no object of the
    // file. A path that finds nothing is an error, so a typo does not pass for "none".
    out = Resources::Load<R>(j.get<std::string>());
    if (!out) ctx.fail(site, "no resource \"" + j.get<std::string>() + "\"");
  }
  static nlohmann::json write(const std::shared_ptr<R>& r) {
    return r ? nlohmann::json(r->resourcePath) : nlohmann::json(nullptr);
  }
  // The copy shares the resource with the original; no second one is made.
  static void copy(const std::shared_ptr<R>& src, std::shared_ptr<R>& dst, const CloneMap&) {
    dst = src;
  }
};

}  // namespace tess

namespace tess {
template <class T>
void FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::read(
    const nlohmann::json& j, Handle<T>& out, LoadContext& ctx, const FieldSite& site) {
  // The lambda captures this address and may run in the second pass, so the handle must still be
  // at the same place then. A null component clears it.
  Handle<T>* target = &out;
  ComponentRefTraits::read(
      j,
      [target](Component* c) {
        *target = c ? Handle<T>(std::dynamic_pointer_cast<T>(c->shared_from_this())) : Handle<T>();
      },
      [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, std::type_index(typeid(T)), ctx,
      site);
}
}  // namespace tess
