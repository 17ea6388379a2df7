/*
 * Reads JSON text and files and turns what goes wrong into LoadError. readJsonFile loads a file
 * whole and passes it to parseJsonText, which parses inside readingJson so that a syntax fault
 * carries the file's path. readJsonFileKept puts a process-wide cache, shared under one mutex, in
 * front of readJsonFile.
 */
#include "platform/engine/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>

namespace tess {

namespace {

using nlohmann::json;

// The library's own words, after its "[json.exception.kind.id] " prefix.
std::string withoutPrefix(const std::string& what) {
  if (what.rfind("[json.exception.", 0) != 0) return what;
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

constexpr int NUMBER_OVERFLOW = 406;

}  // namespace

std::string jsonFaultText(const json::exception& e) {
  const std::string words = withoutPrefix(e.what());
  if (dynamic_cast<const json::parse_error*>(&e) != nullptr) {
    return "is not valid JSON (" + words + ")";
  }
  // Told by id, since the library throws the same exception type for other range faults.
  if (e.id == NUMBER_OVERFLOW) {
    // "number overflow parsing '1e400'": name the number itself.
    const auto open = words.find('\'');
    const auto close = words.rfind('\'');
    // With a single quote both searches meet at one index, and the number is left out.
    if (open != std::string::npos && close > open)
      return "holds a number too large to read: " + words.substr(open + 1, close - open - 1);
    return "holds a number too large to read";
  }
  return words;
}

json parseJsonText(const std::string& text, const std::string& name,
                   json::parser_callback_t callback) {
  return readingJson(name, [&] { return json::parse(text, std::move(callback)); });
}

json readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path + ": cannot be read");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (!text.empty() && !in.read(text.data(), size)) throw LoadError(path + ": cannot be read");
  return parseJsonText(text, path);
}

std::shared_ptr<const json> readJsonFileKept(const std::string& path) {
  struct Kept {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    std::shared_ptr<const json> doc;
  };
  static std::mutex mutex;
  static std::unordered_map<std::string, Kept> kept;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The second query runs only if the first succeeded; its own success would clear the earlier
  // error.
  const auto changed =
      ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(path, ec);
  if (ec) throw LoadError(path + ": cannot be read");
  {
    // Released before parsing, so two threads may both read a new file; the later store wins, and
    // the other document lives on with its holders.
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = kept.find(path);
    if (it != kept.end() && it->second.size == size && it->second.changed == changed)
      return it->second.doc;
  }
  // A file that does not parse is not kept: it is read again, and named again, next time.
  auto doc = std::make_shared<const json>(readJsonFile(path));
  std::lock_guard<std::mutex> lock(mutex);
  // The size and time date from before the read, so if they change during it, the next call reads
  // again.
  kept[path] = {size, changed, doc};
  return doc;
}

}  // namespace tess
