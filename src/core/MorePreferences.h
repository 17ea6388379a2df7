// The More page's stored keys (the catalogue, its version, the push switch and one "opened" flag
// per catalogue game) and their reset. The reset runs with the reset of the stored defaults of a
// new build version, so it lives with the game state; the More page reads the same keys from here.
#pragma once

#include <array>
#include <string_view>

namespace tess {

class PreferenceStore;

namespace MorePreferences {

inline constexpr std::string_view VERSION_KEY = "More Version";
inline constexpr std::string_view JSON_KEY = "More Json";
inline constexpr std::string_view ENABLE_PUSH_KEY = "More Enable Push";
// The catalogue version the reset writes.
inline constexpr std::string_view VERSION = "1.0.0";
// The game's own catalogue key.
inline constexpr std::string_view THIS_APP = "More Tessarine";

// One "opened" flag per catalogue game ("no" until the player opened its page).
inline constexpr std::array<std::string_view, 10> GAME_KEYS = {
    "More Alder",  "More Brine",  "More Cobalt",    "More Dapple", "More Eskar",
    "More Fennel", "More Gossan", "More Tessarine", "More Hollin", "More Ivel"};

// Version "1.0.0", no stored catalogue, every game not opened, push on.
void Reset(PreferenceStore& store);

}  // namespace MorePreferences
}  // namespace tess
