// A simple two-column text table for scenes: the text resource "cn", one entry per line,
// "key,text,note" (a full-width comma separates as well); only lines of exactly three fields are
// entries, and the note is not used.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace tess {

class Localization : public Behaviour {
 public:
  std::unordered_map<std::string, std::string> textDict;  // key -> text

  // The resource the table is read from.
  static constexpr const char* TABLE_RESOURCE = "cn";

  void Start() override { Initialize(); }

  // Reads the table.
  void Initialize();
  // The text of a key, or the key itself when the table lacks it.
  std::string GetLocalText(const std::string& key) const;
  // Kept for the scenes that bind it; pictures are not swapped by this table.
  void LocalizationSprite(const std::string& sprite);

  // The fields of one line, split at "," and at the full-width comma.
  static std::vector<std::string> splitFields(const std::string& line);
};

}  // namespace tess
