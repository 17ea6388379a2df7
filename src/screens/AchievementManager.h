// The achievements: 32 records, each graded as a whole percentage 0..100 kept in the preference
// store under its identifier ("ACH_INGOING" ... "ACH_NOHINT"). AchievementManager lives on the
// GlobalObject's long-lived object, is the one writer of those entries, and reads the names and
// descriptions from the text resource of the language in use ("achievement_cn" for Chinese,
// "achievement_en" otherwise), one line "IDENTIFIER;name;description" per achievement.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/AchievementRecorder.h"
#include "core/AchievementType.h"
#include "platform/engine/Component.h"

namespace tess {

// One achievement as the list shows it.
struct Achievement_t {
  Achievement_t(AchievementType t, std::string n, std::string d = {})
      : type(t), name(std::move(n)), desc(std::move(d)) {}

  AchievementType type;
  std::string name;
  std::string desc;
  int achieved = 0;  // the percentage, as last loaded
};

class AchievementManager : public Component, public AchievementRecorder {
 public:
  static constexpr int COUNT = ACHIEVEMENT_COUNT;

  AchievementManager();

  // The manager on the GlobalObject's object (made there at start-up).
  static AchievementManager& current();

  // Stores the value under the achievement's key, replacing what was there (a lower value
  // replaces a higher one). The loaded records are refreshed by LoadData only.
  void SetAchievement(AchievementType type, int value) override;
  // Reads names and descriptions of the language in use, and every stored value.
  void LoadData();
  // Stores 0 for every achievement, then loads.
  void ResetAchievements() override;

  // The record in display row i.
  const Achievement_t& GetAchievement(int i) const;
  int GetCount() const { return COUNT; }
  // The loaded name or description; "None" when no record has the type.
  std::string GetName(AchievementType type) const;
  std::string GetDesc(AchievementType type) const;
  // The stored value (from the store, not from the record).
  int GetAchieved(AchievementType type) const override;

  // The first line whose first ";" field is the type's identifier, or "".
  static std::string FindLine(AchievementType type, const std::vector<std::string>& lines);
  // The text resource for the language in use.
  std::string textResourceName() const;

 private:
  const Achievement_t* find(AchievementType type) const;

  std::array<Achievement_t, COUNT> m_Achievements;
};

}  // namespace tess
