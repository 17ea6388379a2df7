// The game's 32 achievements by value. Each is graded as a whole percentage 0..100 kept in the
// preference store under its identifier, the enumerator's name ("ACH_BALLOON").
#pragma once

#include <string>

namespace tess {

enum class AchievementType {
  ACH_INGOING = 0,
  ACH_THESTORYENDING,
  ACH_BOUNDLESSRECALL,
  ACH_INTERMITTENTREPLAY,
  ACH_FLASHMEMORY,
  ACH_HURRYSCURRY,
  ACH_SWIFTHANDED,
  ACH_SKILLFULLYPERFORMED,
  ACH_HANDYWITHFACILITY,
  ACH_ORIENTATION,
  ACH_PERSISTENTEFFORTS,
  ACH_THECREAMOFTHECROP,
  ACH_RUNNING,
  ACH_BALLOON,
  ACH_FLOWER,
  ACH_MILK,
  ACH_CELLANDAR,
  ACH_CRANE,
  ACH_LETTER,
  ACH_VENDOR,
  ACH_UMBRELLA,
  ACH_PICTURE,
  ACH_MONOLOGUE1,
  ACH_MONOLOGUE2,
  ACH_MONOLOGUE3,
  ACH_MONOLOGUE4,
  ACH_MONOLOGUE5,
  ACH_MONOLOGUE6,
  ACH_MONOLOGUE7,
  ACH_MONOLOGUE8,
  ACH_MONOLOGUE9,
  ACH_NOHINT,
};

constexpr int ACHIEVEMENT_COUNT = 32;

// The identifier of an achievement ("ACH_BALLOON"), also its preference key; "" for a value
// that names none.
std::string achievementIdentifier(AchievementType type);

}  // namespace tess
