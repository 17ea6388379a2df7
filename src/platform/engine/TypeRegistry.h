// One registration per component type: its name, its fields (name, member, type) and the methods
// that data may call (messages, animation events, button and slider bindings). The scene loader,
// the copy made by instantiation and the automation interface all read this one table.
//
//   registry.add<Spinner>("Spinner")
//       .field("speed", &Spinner::speed)
//       .field("target", &Spinner::target)
//       .method("OnSelected", &Spinner::OnSelected);
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldTraits.h"

namespace tess {

struct FieldInfo {
  std::string name;
  std::string expected;  // "a number", "a list of object paths": the loader's error text
  std::function<void(Component&, const nlohmann::json&, LoadContext&, const FieldSite&)> read;
  std::function<nlohmann::json(const Component&)> write;
  std::function<void(const Component&, Component&, const CloneMap&)> copy;
  // For fields of object or component references and lists of them: the objects referred to,
  // in order (nullptr for an empty reference). Copies of one template share a path, so the
  // automation finds a list's entry through this rather than through its path. Empty for other
  // fields.
  std::function<std::vector<GameObject*>(const Component&)> objects;
  bool listOfObjects = false;  // with objects: a list of references rather than one
};

namespace detail {

// Field types that refer to scene objects: object and component handles, and lists of them.
template <class M>
struct RefersToObjects : std::false_type {};
template <>
struct RefersToObjects<Handle<GameObject>> : std::true_type {};
template <class T>
struct RefersToObjects<Handle<T>> : std::is_base_of<Component, T> {};
template <class X>
struct RefersToObjects<std::vector<X>> : RefersToObjects<X> {};

template <class M>
struct IsList : std::false_type {};
template <class X>
struct IsList<std::vector<X>> : std::true_type {};

inline void collectObjects(const Handle<GameObject>& h, std::vector<GameObject*>& out) {
  out.push_back(h.get());
}
template <class T>
std::enable_if_t<std::is_base_of_v<Component, T>> collectObjects(const Handle<T>& h,
                                                                 std::vector<GameObject*>& out) {
  T* c = h.get();
  out.push_back(c != nullptr ? &c->gameObject() : nullptr);
}
template <class X>
void collectObjects(const std::vector<X>& list, std::vector<GameObject*>& out) {
  for (const X& x : list) collectObjects(x, out);
}

}  // namespace detail

enum class ArgKind { None, Bool, Int, Float, String };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> invoke;

  // True when the parameter takes this argument as it stands: no argument for a method without
  // one, a bool for a bool, a whole number for an int or a float, a number for a float, a string
  // for a string.
  bool fits(const Value& argument) const;
};

struct TypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  const TypeInfo* base = nullptr;
  bool isBehaviour = false;
  std::function<std::shared_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // Searches this type, then its registered bases.
  const FieldInfo* findField(std::string_view field) const;
  const MethodInfo* findMethod(std::string_view method) const;
  // Every field, the base's first.
  void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
  bool derivesFrom(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  TypeBuilder<T> add(const std::string& name);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo* find() const {
    return find(std::type_index(typeid(T)));
  }
  std::vector<const TypeInfo*> all() const;

  // Calls a registered method on a component; false when its type has no such method or the
  // argument does not fit (then one log line says so).
  static bool invoke(Component& component, std::string_view method, const Value& arg);

 private:
  TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class A>
constexpr ArgKind argKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::String;
  else
    static_assert(sizeof(D) == 0, "method arguments are bool, int, float or string");
}

template <class A>
std::remove_cvref_t<A> argFromValue(const Value& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return valueAsBool(v);
  else if constexpr (std::is_enum_v<D>)
    return static_cast<D>(valueAsInt(v));
  else if constexpr (std::is_integral_v<D>)
    return static_cast<D>(valueAsInt(v));
  else if constexpr (std::is_floating_point_v<D>)
    return static_cast<D>(valueAsFloat(v));
  else
    return valueAsString(v);
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Inherits the fields and methods registered for a base class.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = TypeRegistry::global().find<B>();
    return *this;
  }

  template <class C, class M>
  TypeBuilder& field(const std::string& name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type");
    FieldInfo f;
    f.name = name;
    f.expected = FieldTraits<M>::expected();
    f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx,
                      const FieldSite& site) {
      FieldTraits<M>::read(j, static_cast<T&>(c).*member, ctx, site);
    };
    f.write = [member](const Component& c) {
      return FieldTraits<M>::write(static_cast<const T&>(c).*member);
    };
    f.copy = [member](const Component& src, Component& dst, const CloneMap& map) {
      FieldTraits<M>::copy(static_cast<const T&>(src).*member, static_cast<T&>(dst).*member, map);
    };
    if constexpr (detail::RefersToObjects<M>::value) {
      f.objects = [member](const Component& c) {
        std::vector<GameObject*> out;
        detail::collectObjects(static_cast<const T&>(c).*member, out);
        return out;
      };
      f.listOfObjects = detail::IsList<M>::value;
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& method(const std::string& name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back(
        {name, ArgKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

  template <class C, class A>
  TypeBuilder& method(const std::string& name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back({name, argKindOf<A>(), [fn](Component& c, const Value& v) {
                               (static_cast<T&>(c).*fn)(argFromValue<A>(v));
                             }});
    return *this;
  }

  // A method whose return value data does not use (an operation that also answers a value).
  template <class C, class R, class... A>
  TypeBuilder& methodIgnoringResult(const std::string& name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1);
    if constexpr (sizeof...(A) == 0) {
      info_.methods.push_back(
          {name, ArgKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    } else {
      using A0 = std::tuple_element_t<0, std::tuple<A...>>;
      info_.methods.push_back({name, argKindOf<A0>(), [fn](Component& c, const Value& v) {
                                 (static_cast<T&>(c).*fn)(argFromValue<A0>(v));
                               }});
    }
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(const std::string& name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = std::type_index(typeid(T));
  info->isBehaviour = std::is_base_of_v<Behaviour, T>;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
  }
  return TypeBuilder<T>(insert(std::move(info)));
}

}  // namespace tess
