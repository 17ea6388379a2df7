/*
 * Turns an achievement value into its identifier through a table indexed by that value.
 */
#include "core/AchievementType.h"

namespace tess {

namespace {
// Entry i must name enumerator i, as ACH_BALLOON is 13 and stands fourteenth. A shifted entry
// would change the preference keys after it.
constexpr const char* IDENTIFIERS[ACHIEVEMENT_COUNT] = {
    "ACH_INGOING",
    "ACH_THESTORYENDING",
    "ACH_BOUNDLESSRECALL",
    "ACH_INTERMITTENTREPLAY",
    "ACH_FLASHMEMORY",
    "ACH_HURRYSCURRY",
    "ACH_SWIFTHANDED",
    "ACH_SKILLFULLYPERFORMED",
    "ACH_HANDYWITHFACILITY",
    "ACH_ORIENTATION",
    "ACH_PERSISTENTEFFORTS",
    "ACH_THECREAMOFTHECROP",
    "ACH_RUNNING",
    "ACH_BALLOON",
    "ACH_FLOWER",
    "ACH_MILK",
    "ACH_CELLANDAR",
    "ACH_CRANE",
    "ACH_LETTER",
    "ACH_VENDOR",
    "ACH_UMBRELLA",
    "ACH_PICTURE",
    "ACH_MONOLOGUE1",
    "ACH_MONOLOGUE2",
    "ACH_MONOLOGUE3",
    "ACH_MONOLOGUE4",
    "ACH_MONOLOGUE5",
    "ACH_MONOLOGUE6",
    "ACH_MONOLOGUE7",
    "ACH_MONOLOGUE8",
    "ACH_MONOLOGUE9",
    "ACH_NOHINT",
};
}  // namespace

std::string achievementIdentifier(AchievementType type) {
  const int i = static_cast<int>(type);
  // A cast value such as -1 or 32 gives "", which Album::recordAchievement takes as a reason to
  // store nothing.
  return (i >= 0 && i < ACHIEVEMENT_COUNT) ? IDENTIFIERS[i] : "";
}

}  // namespace tess
