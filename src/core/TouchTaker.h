// A collectible spot that can take a level's touch: the monologue spots, the heart bonuses and
// the secret items implement it next to their component base, so the game state can offer a
// touch to them without knowing their classes:
//
//   class HPBonus : public Behaviour, public TouchTaker {
//     TouchTakerKind touchKind() const override { return TouchTakerKind::HPBonus; }
//     bool takeTouch(const glm::vec3& touchPos) override { return doBonusIfNeeded(touchPos); }
//   };
//
// GlobalObject::HandleMonologClick / HandleHPBonusClick / HandleSecretItemClick collect them with
// GetComponentsInChildren<TouchTaker>() (depth-first, inactive objects left out) and ask those of
// their kind in turn until one takes the touch.
#pragma once

#include <glm/glm.hpp>

namespace tess {

// Which dispatch a spot answers to.
enum class TouchTakerKind { Monolog, HPBonus, SecretItem };

class TouchTaker {
 public:
  virtual ~TouchTaker() = default;
  virtual TouchTakerKind touchKind() const = 0;
  // Takes the touch (a screen position in pixels) if it is meant for this spot; true when taken.
  virtual bool takeTouch(const glm::vec3& touchPos) = 0;
};

}  // namespace tess
