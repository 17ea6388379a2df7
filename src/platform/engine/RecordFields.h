// Plain records kept inside a component's field (the steps of an action runner): read from a JSON
// object by field name, written back the same way and copied with the references inside them
// remapped, through one list of fields per record type, as components are through the type
// registry. A record type lists its fields once in a static `recordLayout()`:
//
//   struct Step {
//     float seconds = 1.0f;
//     Handle<GameObject> target;
//     static const RecordLayout<Step>& recordLayout() {
//       static const RecordLayout<Step> layout =
//           RecordLayout<Step>("Step").field("seconds", &Step::seconds).field("target",
//                                                                               &Step::target);
//       return layout;
//     }
//   };
//
// In data a record is an object of the fields it sets ({"seconds": 2, "target": "Door"}); the
// fields it leaves out keep the value a new record gets, an unknown key does not load.
#pragma once

#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/FieldTraits.h"

namespace tess {

template <class R>
struct RecordField {
  std::string name;
  std::function<void(R&, const nlohmann::json&, LoadContext&, const FieldSite&)> read;
  std::function<nlohmann::json(const R&)> write;
  std::function<void(const R&, R&, const CloneMap&)> copy;
};

template <class R>
class RecordLayout {
 public:
  explicit RecordLayout(std::string typeName) : typeName_(std::move(typeName)) {}

  template <class M>
  RecordLayout&& field(const std::string& name, M R::*member) && {
    add(name, member);
    return std::move(*this);
  }
  template <class M>
  RecordLayout& field(const std::string& name, M R::*member) & {
    add(name, member);
    return *this;
  }

  const std::string& typeName() const { return typeName_; }
  const std::vector<RecordField<R>>& fields() const { return fields_; }
  const RecordField<R>* find(std::string_view name) const {
    for (const auto& f : fields_) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }

 private:
  template <class M>
  void add(const std::string& name, M R::*member) {
    RecordField<R> f;
    f.name = name;
    f.read = [member](R& r, const nlohmann::json& j, LoadContext& ctx, const FieldSite& site) {
      FieldTraits<M>::read(j, r.*member, ctx, site);
    };
    f.write = [member](const R& r) { return FieldTraits<M>::write(r.*member); };
    f.copy = [member](const R& src, R& dst, const CloneMap& map) {
      FieldTraits<M>::copy(src.*member, dst.*member, map);
    };
    fields_.push_back(std::move(f));
  }

  std::string typeName_;
  std::vector<RecordField<R>> fields_;
};

template <class R>
concept DataRecord = requires {
  { R::recordLayout() } -> std::same_as<const RecordLayout<R>&>;
};

template <class R>
struct FieldTraits<R, std::enable_if_t<DataRecord<R>>> {
  static const char* expected() {
    static const std::string text = "an object of " + R::recordLayout().typeName() + " fields";
    return text.c_str();
  }
  static void read(const nlohmann::json& j, R& out, LoadContext& ctx, const FieldSite& site) {
    if (!j.is_object()) ctx.failExpected(site, expected(), j);
    const RecordLayout<R>& layout = R::recordLayout();
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldSite at = site;
      at.field += "." + it.key();
      const RecordField<R>* f = layout.find(it.key());
      if (f == nullptr) ctx.fail(at, "unknown field of " + layout.typeName());
      f->read(out, it.value(), ctx, at);
    }
  }
  static nlohmann::json write(const R& r) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& f : R::recordLayout().fields()) o[f.name] = f.write(r);
    return o;
  }
  static void copy(const R& src, R& dst, const CloneMap& map) {
    for (const auto& f : R::recordLayout().fields()) f.copy(src, dst, map);
  }
};

}  // namespace tess
