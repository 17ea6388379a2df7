#include "platform/engine/JsonFile.h"

#include <fstream>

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
  if (e.id == NUMBER_OVERFLOW) {
    // "number overflow parsing '1e400'": name the number itself.
    const auto open = words.find('\'');
    const auto close = words.rfind('\'');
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

}  // namespace tess
