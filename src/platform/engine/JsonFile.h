// Reading the game's JSON data: scene files, the build list, prefabs, animation controllers,
// clips and timelines, the language tables, the desktop host's files and the automation script.
// Whatever the JSON library reports, about the text (a syntax error, a number too large for a
// double, a broken UTF-8 sequence) or about a value read as another type, becomes one LoadError
// line naming the file, so that no data file can end the game.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/engine/FieldTraits.h"

namespace tess {

// The fault in a few words, without the library's "[json.exception...]" prefix:
// "is not valid JSON (parse error at line 1, column 9: ...)", "holds a number too large to
// read: 1e400", "type must be number, but is string".
std::string jsonFaultText(const nlohmann::json::exception& e);

// Parses a text; a fault is the LoadError "<name>: <fault>".
nlohmann::json parseJsonText(const std::string& text, const std::string& name,
                             nlohmann::json::parser_callback_t callback = nullptr);

// Reads and parses a file; a file that cannot be read is a LoadError too.
nlohmann::json readJsonFile(const std::string& path);

// The same, parsed once and kept while the file stays as it was (its size and time of change):
// for the small files that every scene reads again (the prefabs a level is built of), whose
// parsing would otherwise cost more than the rest of a level's load.
std::shared_ptr<const nlohmann::json> readJsonFileKept(const std::string& path);

// Runs a reader of parsed JSON: a library fault it meets becomes the LoadError "<name>: <fault>".
template <class Read>
auto readingJson(const std::string& name, Read&& read) -> decltype(read()) {
  try {
    return std::forward<Read>(read)();
  } catch (const nlohmann::json::exception& e) {
    throw LoadError(name + ": " + jsonFaultText(e));
  }
}

// A file read, parsed and built in one step: loadJsonFile(path, [&](const json& doc) {...}).
template <class Build>
auto loadJsonFile(const std::string& path, Build&& build)
    -> decltype(build(std::declval<const nlohmann::json&>())) {
  return readingJson(path, [&] { return std::forward<Build>(build)(readJsonFile(path)); });
}

// loadJsonFile for a file read through readJsonFileKept.
template <class Build>
auto loadKeptJsonFile(const std::string& path, Build&& build)
    -> decltype(build(std::declval<const nlohmann::json&>())) {
  return readingJson(path, [&] { return std::forward<Build>(build)(*readJsonFileKept(path)); });
}

}  // namespace tess
