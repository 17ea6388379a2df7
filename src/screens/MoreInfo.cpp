/*
 * Turns catalogue text into rows by checking the document, the list, the push count and then each
 * row in turn. The first check that fails writes its reason to why and ends the parse, so a caller
 * gets a complete catalogue or none.
 */
#include "screens/MoreInfo.h"

#include <nlohmann/json.hpp>

namespace tess {

namespace {

using nlohmann::json;

// The value under key, or nullptr when the object has no such key.
const json* member(const json& object, const char* key) {
  // The pointer leads into the object itself, so it is good only while the parsed document lives.
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

// "sprites/more_alder.png" gives "sprites/more_alder". Without a dot, find returns npos and substr
// keeps the whole text.
std::string ItemInfo::imagePath() const {
  return image.substr(0, image.find('.'));
}

std::optional<MoreInfo> MoreInfo::parse(const std::string& text, std::string& why) {
  // The false turns exceptions off: bad text comes back as a discarded value, tested next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "it is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "it is not a JSON object";
    return std::nullopt;
  }
  MoreInfo info;
  const json* rows = member(doc, "more");
  if (rows == nullptr || !rows->is_array()) {
    why = rows == nullptr ? "it has no \"more\" list" : "\"more\" is not a list";
    return std::nullopt;
  }
  const json* push = member(doc, "pushCount");
  if (push == nullptr || !push->is_number_integer()) {
    why = push == nullptr ? "it has no \"pushCount\"" : "\"pushCount\" is not a whole number";
    return std::nullopt;
  }
  info.pushCount = push->get<int>();
  for (size_t i = 0; i < rows->size(); ++i) {
    const json& row = (*rows)[i];
    const std::string where = "row " + std::to_string(i) + " of \"more\"";
    if (!row.is_object()) {
      why = where + " is not an object";
      return std::nullopt;
    }
    ItemInfo item;
    struct Field {
      const char* key;
      std::string* value;
      bool required;
    };
    // Each entry points at the member of item it fills. Only "script" may be missing, and then
    // stays empty; a "script" of another type still fails the row.
    for (const Field& f : {Field{"image", &item.image, true}, Field{"name", &item.name, true},
                           Field{"script", &item.script, false},
                           Field{"status", &item.status, true}, Field{"url", &item.url, true}}) {
      const json* value = member(row, f.key);
      if (value == nullptr && !f.required) continue;
      if (value == nullptr || !value->is_string()) {
        // A number under "url" in the third row reads: row 2 of "more" has a "url" that is not a
        // text.
        why = where + (value == nullptr ? " has no \"" : " has a \"") + f.key +
              (value == nullptr ? "\"" : "\" that is not a text");
        return std::nullopt;
      }
      *f.value = value->get<std::string>();
    }
    info.more.push_back(std::move(item));
  }
  if (info.more.empty()) {
    why = "\"more\" has no row";
    return std::nullopt;
  }
  return info;
}

}  // namespace tess
