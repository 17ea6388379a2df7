/*
 * Checks and reads single values out of parsed JSON for the animation loaders. Each reader takes
 * the place it is reading as a FieldSite, and child and element extend that place step by step, so
 * an error can name the exact key. The code after a failed check relies on ctx.fail and
 * ctx.failExpected throwing and not returning.
 */
#include "platform/anim/AnimData.h"

#include <algorithm>
#include <cstring>

namespace tess::animdata {

// Searches from the right, so the last "/resources/" counts: "a/resources/Anim/Bird.json" gives
// "Anim/Bird.json". A path without the marker comes back whole.
std::string shortFileName(const std::string& file) {
  const std::string marker = "/resources/";
  const size_t at = file.rfind(marker);
  return at == std::string::npos ? file : file.substr(at + marker.size());
}

FieldSite child(const FieldSite& site, const std::string& part) {
  FieldSite at = site;
  at.field = at.field.empty() ? part : at.field + "." + part;
  return at;
}

FieldSite element(const FieldSite& site, const std::string& list, size_t index) {
  return child(site, list + "[" + std::to_string(index) + "]");
}

// Unknown keys are errors, so a misspelled optional key cannot silently fall back to its default.
void expectObject(const Json& j, std::initializer_list<const char*> allowed, LoadContext& ctx,
                  const FieldSite& site) {
  if (!j.is_object()) ctx.failExpected(site, "an object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const bool known =
        std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
    if (!known) ctx.fail(site, "unknown key \"" + it.key() + "\"");
  }
}

// Returns a reference into j, so j must outlive the result. The check has to come first because
// indexing a const JSON object with an absent key is undefined.
const Json& required(const Json& j, const char* key, LoadContext& ctx, const FieldSite& site) {
  if (!j.contains(key)) ctx.fail(site, std::string("the key \"") + key + "\" is missing");
  return j[key];
}

const Json& requiredArray(const Json& j, const char* key, LoadContext& ctx, const FieldSite& site) {
  const Json& a = required(j, key, ctx, site);
  if (!a.is_array()) ctx.failExpected(child(site, key), "a list", a);
  return a;
}

float asFloat(const Json& j, LoadContext& ctx, const FieldSite& site) {
  if (!j.is_number()) ctx.failExpected(site, "a number", j);
  return j.get<float>();
}

// The fallback covers only an absent key. A key that is present with the wrong type, null
// included, is an error.
float readFloat(const Json& j, const char* key, float fallback, LoadContext& ctx,
                const FieldSite& site) {
  if (!j.contains(key)) return fallback;
  return asFloat(j[key], ctx, child(site, key));
}

bool readBool(const Json& j, const char* key, bool fallback, LoadContext& ctx,
              const FieldSite& site) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) ctx.failExpected(child(site, key), "true or false", j[key]);
  return j[key].get<bool>();
}

std::string readString(const Json& j, const char* key, const std::string& fallback,
                       LoadContext& ctx, const FieldSite& site) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) ctx.failExpected(child(site, key), "a string", j[key]);
  return j[key].get<std::string>();
}

std::string requiredString(const Json& j, const char* key, LoadContext& ctx,
                           const FieldSite& site) {
  const Json& v = required(j, key, ctx, site);
  if (!v.is_string()) ctx.failExpected(child(site, key), "a string", v);
  return v.get<std::string>();
}

}  // namespace tess::animdata
