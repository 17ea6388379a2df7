// A level's difficulty: a value from 0 (the longest time limit) to 1 (the shortest) kept in the
// preference store under the level's scene name. Winning raises it by 0.2, losing lowers it by
// 0.1, so a level the player keeps winning gets harder the next time it starts.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace tess {

class Difficulty : public Behaviour {
 public:
  // The preference key of this level's value: the scene name of the level's row.
  std::string key;
  // Raised once when the level first runs, for set-up hooked in the scene; data listeners get
  // the level's current value as the argument.
  Event OnStart;

  // The step a win adds and a loss takes away.
  static constexpr float WIN_STEP = 0.2f;
  static constexpr float LOSS_STEP = 0.1f;

  void Awake() override;
  void Start() override;

  float GetValue() const { return _value; }
  // Clamps to 0..1 and stores the value.
  void SetValue(float v);
  // A won level: harder next time.
  void Succeed();
  // A lost level: easier next time.
  void Failed();

 private:
  void store();

  float _value = 0.0f;
};

}  // namespace tess
