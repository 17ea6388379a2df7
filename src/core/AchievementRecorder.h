// The achievements as every part of the game grades them: levels, story scenes and tallies reach
// the recorder on the GlobalObject's object (the AchievementManager the start-up adds) without
// knowing the screens that list them.
//
//   if (auto* achievements = AchievementRecorder::current())
//     achievements->SetAchievement(AchievementType::ACH_RUNNING, 100);
#pragma once

#include "core/AchievementType.h"

namespace tess {

class AchievementRecorder {
 public:
  virtual ~AchievementRecorder() = default;

  // Stores the value, replacing what was there (a lower value replaces a higher one).
  virtual void SetAchievement(AchievementType type, int value) = 0;
  // Stores 0 for every achievement.
  virtual void ResetAchievements() = 0;
  // The stored value.
  virtual int GetAchieved(AchievementType type) const = 0;

  // The recorder on the GlobalObject's object, or nullptr when the game runs without one.
  static AchievementRecorder* current();
};

}  // namespace tess
