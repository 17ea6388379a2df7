// Reading helpers shared by the animation files (controllers, clips, timelines): every error is
// a LoadError of one line naming the file, the place in it and what was expected, the same form
// the scene loader uses.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/FieldTraits.h"

namespace tess::animdata {

using Json = nlohmann::json;

// "Anim/Bird.controller.json" rather than the whole path of a file under the resources.
std::string shortFileName(const std::string& file);

// The site one level deeper: "tracks[2]" then "tracks[2].keys".
FieldSite child(const FieldSite& site, const std::string& part);
FieldSite element(const FieldSite& site, const std::string& list, size_t index);

// Fails unless j is an object whose keys are all among `allowed`.
void expectObject(const Json& j, std::initializer_list<const char*> allowed, LoadContext& ctx,
                  const FieldSite& site);
// A key that must be there.
const Json& required(const Json& j, const char* key, LoadContext& ctx, const FieldSite& site);
const Json& requiredArray(const Json& j, const char* key, LoadContext& ctx, const FieldSite& site);

float readFloat(const Json& j, const char* key, float fallback, LoadContext& ctx,
                const FieldSite& site);
bool readBool(const Json& j, const char* key, bool fallback, LoadContext& ctx,
              const FieldSite& site);
std::string readString(const Json& j, const char* key, const std::string& fallback,
                       LoadContext& ctx, const FieldSite& site);
std::string requiredString(const Json& j, const char* key, LoadContext& ctx, const FieldSite& site);
float asFloat(const Json& j, LoadContext& ctx, const FieldSite& site);

}  // namespace tess::animdata
