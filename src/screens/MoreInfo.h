// The More page's catalogue: the games of the studio the page shows, read from a small JSON
// document (the one built into the game, or a newer one stored under "More Json").
//
//   {"more": [{"image": "sprites/more_alder.png", "name": "More Alder",
//              "script": "More Alder Script", "status": "ready", "url": "https://..."}, ...],
//    "pushCount": 2, "iap": 1}
//
// "name" is both the localisation key of the card's title and the preference key of its opened
// flag; "script" is the key of its subtitle; "image" up to its first "." is the picture's
// resource path; "status" is "ready" (the card opens the game's page), "waiting" (a pushed card
// counts as opened once shown) or "hidden" (not shown). Other keys are ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tess {

// One game of the catalogue.
struct ItemInfo {
  std::string image;
  std::string name;
  std::string script;
  std::string status;
  std::string url;

  // The picture's resource path: "image" up to its first ".".
  std::string imagePath() const;
};

// The whole catalogue.
struct MoreInfo {
  std::vector<ItemInfo> more;
  int pushCount = 0;

  // Reads a catalogue. A text that is not JSON, lacks "more" or "pushCount", has no row, or has
  // a row without "image", "name", "status" or "url" as texts (or a "script" that is not one)
  // is none, and why says what was wrong in one line.
  static std::optional<MoreInfo> parse(const std::string& text, std::string& why);
};

}  // namespace tess
