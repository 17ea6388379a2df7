/*
 * Fills a map from key to text out of a text resource and answers lookups from it. Initialize cuts
 * the text into lines, splitFields cuts a line into fields, and validUtf8 helps decide whether the
 * line is kept. Unusable lines are counted and reported together while the rest still load. After
 * a failed load the map is empty, so GetLocalText hands back the keys themselves.
 */
#include "core/Localization.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace tess {

namespace {
constexpr std::string_view FULL_WIDTH_COMMA = "\xEF\xBC\x8C";  // U+FF0C in UTF-8

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, nothing past U+10FFFF and
// no surrogates.
bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      i += 1;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte must lie inside the text: EF BC alone has size 2 and extra 2, so
    // 0 + 2 >= 2 refuses it before text[i + k] is read.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of continuation bytes: C0 80 decodes to 0, below 0x80,
    // and is refused as overlong, while EF BC 8C gives 0xFF0C and passes.
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> Localization::splitFields(const std::string& line) {
  // Starting with one empty field makes n separators give n + 1 fields, so "a,,b" keeps its empty
  // middle one.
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
  int unread = 0;
  int firstUnread = 0;
  while (start <= table->text.size()) {
    std::size_t end = table->text.find('\n', start);
    if (end == std::string::npos) end = table->text.size();
    const std::string line = table->text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (blank(line)) continue;
    const std::vector<std::string> fields = splitFields(line);
    // There is no quoting, so a comma inside the text makes a fourth field and drops the line. A
    // carriage return before the newline lands in the third field, which is not stored.
    if (fields.size() != 3 || !validUtf8(line)) {
      if (unread++ == 0) firstUnread = lineNumber;
      continue;
    }
    // A key given twice is a fault of the table: the first entry stays.
    if (!textDict.emplace(fields[0], fields[1]).second)
      log("Localization: \"", TABLE_RESOURCE, "\" line ", lineNumber, " repeats the key \"",
          fields[0], "\"; the first text is kept");
  }
  // A damaged table (random bytes, another file's text) says so once, not line by line.
  if (unread > 0)
    log("Localization: \"", TABLE_RESOURCE, "\" has ", unread,
        unread == 1 ? " line that is not" : " lines that are not",
        " key,text,note in UTF-8 (first: line ", firstUnread, "); they are left out");
}

std::string Localization::GetLocalText(const std::string& key) const {
  auto it = textDict.find(key);
  return it != textDict.end() ? it->second : key;
}

void Localization::LocalizationSprite(const std::string&) {}

}  // namespace tess
