/*
 * Loads a text resource into a key-to-text map and answers lookups from it. Initialize cuts the
 * text into lines, passes each to splitFields and stores the lines that give three fields.
 * GetLocalText only reads the map, so a lookup before the load gets its key back.
 */
#include "core/Localization.h"

#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace tess {

namespace {
constexpr std::string_view FULL_WIDTH_COMMA = "\xEF\xBC\x8C";  // U+FF0C in UTF-8
}  // namespace

std::vector<std::string> Localization::splitFields(const std::string& line) {
  // One empty field to begin with, so back() is valid from the first byte: "a,,b" gives "a", ""
  // and "b", and an empty line gives one empty field.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ',') {
      fields.emplace_back();
      i += 1;
    } else if (line.compare(i, FULL_WIDTH_COMMA.size(), FULL_WIDTH_COMMA) == 0) {
      fields.emplace_back();
      i += FULL_WIDTH_COMMA.size();
    } else {
      fields.back() += line[i];
      i += 1;
    }
  }
  return fields;
}

void Localization::Initialize() {
  textDict.clear();
  auto table = Resources::Load<TextAsset>(TABLE_RESOURCE);
  if (!table) {
    log("Localization: no text table \"", TABLE_RESOURCE, "\"");
    return;
  }
  std::size_t start = 0;
  int lineNumber = 0;
  while (start <= table->text.size()) {
    std::size_t end = table->text.find('\n', start);
    if (end == std::string::npos) end = table->text.size();
    const std::string line = table->text.substr(start, end - start);
    // Stepping past the newline also ends the loop: for "a\nb", size 3, start goes 0, 2, 4.
    start = end + 1;
    ++lineNumber;
    const std::vector<std::string> fields = splitFields(line);
    // Blank lines have one field and drop out here, as does an entry whose text itself contains a
    // comma.
    if (fields.size() != 3) continue;
    // A key given twice is a fault of the table: the first entry stays.
    if (!textDict.emplace(fields[0], fields[1]).second)
      log("Localization: \"", TABLE_RESOURCE, "\" line ", lineNumber, " repeats the key \"",
          fields[0], "\"; the first text is kept");
  }
}

std::string Localization::GetLocalText(const std::string& key) const {
  auto it = textDict.find(key);
  return it != textDict.end() ? it->second : key;
}

void Localization::LocalizationSprite(const std::string&) {}

}  // namespace tess
