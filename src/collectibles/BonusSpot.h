// The common part of the heart spots and the monologue spots: an icon that shows the bonus
// picture when the spot holds its bonus, or one of a few decoy pictures (or nothing) when it does
// not, a box collider that is on only while the bonus is shown, the choice of decoy when the
// scene is made (one decoy counter shared by every spot, so that successive spots take
// successive decoys), and the pick-up fade.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "core/TouchTaker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class Sprite;

class BonusSpot : public Behaviour, public TouchTaker {
 public:
  // Background picture of the spot.
  Handle<GameObject> bg;
  // The picture that shows the bonus or a decoy.
  Handle<GameObject> icon;
  // Decoy pictures.
  std::vector<std::shared_ptr<Sprite>> spriteList;
  // The bonus picture.
  std::shared_ptr<Sprite> girl;
  // The pick-up fade also fades bg.
  bool fadebg = false;
  // This spot's place in its state list.
  int Id = 0;
  // The decoy to show without the bonus; negative hides the object.
  int unselectedId = -1;
  // Choose the decoy when the scene is made.
  bool randomUnselected = true;
  // Fade out after a pick-up instead of vanishing at once.
  bool animated = true;

  void Awake() override;

  // Picks the bonus up if the tap is on this spot.
  bool doBonusIfNeeded(const glm::vec3& touchPos);
  // Shows the bonus when the spot holds it and is selected, else the empty look.
  void SetSprite(bool selected);
  // The choice of a RandomActive parent.
  void OnSelected(bool yes) { SetSprite(yes); }

  // The spot holds its bonus in this run.
  virtual bool holdsBonus() const = 0;

  bool takeTouch(const glm::vec3& touchPos) override { return doBonusIfNeeded(touchPos); }

 protected:
  // The pick-up's own part: the state list, the sound, the counters.
  virtual void collect() = 0;
  // Id lies inside a list of this size; logs once per spot when it does not.
  bool idInside(size_t listSize) const;
  // The fade, then the whole object is deactivated.
  Routine coFadeOut();

 private:
  void chooseDecoy();

  mutable bool _badIdLogged = false;
};

}  // namespace tess
