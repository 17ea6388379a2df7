// A secret item spot: one of the few places a kind of hidden item (a flower, the balloon, a coin,
// a crane, milk, a letter, a marker, an umbrella, a watch) may stand. The run's placement draw
// decides which spots hold the item; the others show a harmless decoy picture or nothing. The
// first tap on a shown item finds the kind: every spot of that kind is cleared, the item fades,
// and the hidden level of that kind joins the level chain.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "core/TouchTaker.h"
#include "platform/engine/Component.h"

namespace tess {

class GameObject;
class Sprite;

class SecretItem : public Behaviour, public TouchTaker {
 public:
  enum class eType : int {
    HPBonus = 0,
    Flower = 1,
    Bloon = 2,
    Coin = 3,
    Crane = 4,
    Milk = 5,
    Letter = 6,
    Marker = 7,
    Umbrella = 8,
    Watch = 9,
    Unknown = 10,
  };

  eType type = eType::Unknown;
  // This spot's place in its kind's list.
  int Id = 0;
  // Decoy pictures shown when the item is not here.
  std::vector<std::shared_ptr<Sprite>> spriteList;
  // The decoy to show when the item is not here; negative hides the object.
  int unselectedId = -1;
  // Draw unselectedId when the scene starts.
  bool randomUnselect = false;
  bool selectOnAwake = false;  // kept for scene data; not read
  // The object's own picture, remembered when the scene starts.
  std::shared_ptr<Sprite> sprite;
  // Volume of the pick-up sound.
  float volume = 0.5f;

  void Start() override;

  // Offers a level's tap to the secret items on root and its active descendants, depth-first.
  static bool checkAndApply(GameObject* root, const glm::vec3& touchPos);
  // Picks the item up if the tap is on it; false for the kinds that are not secret items.
  bool applyIfNeed(const glm::vec3& touchPos);
  bool doFlowerIfNeeded(const glm::vec3& touchPos);
  bool doBallonIfNeeded(const glm::vec3& touchPos);
  bool doCoinIfNeeded(const glm::vec3& touchPos);
  bool doCraneIfNeeded(const glm::vec3& touchPos);
  bool doMilkIfNeeded(const glm::vec3& touchPos);
  bool doLetterIfNeeded(const glm::vec3& touchPos);
  bool doMarkerIfNeeded(const glm::vec3& touchPos);
  bool doUmbrellaIfNeeded(const glm::vec3& touchPos);
  bool doWatchIfNeeded(const glm::vec3& touchPos);

  // Shows the item when it is here and selected, else the empty look.
  void SetSprite(bool selected);
  // The choice of a RandomActive parent.
  void OnSelected(bool yes) { SetSprite(yes); }
  // For editor events and animations: show the object, or the empty look.
  void SetDisplaySprite(bool enable);

  // The item is at this spot in this run.
  bool isHere() const;
  // The name of a kind ("Coin"), for the trace and the log.
  static const char* typeName(eType type);

  TouchTakerKind touchKind() const override { return TouchTakerKind::SecretItem; }
  bool takeTouch(const glm::vec3& touchPos) override { return applyIfNeed(touchPos); }

 private:
  // The GlobalObject's list for this spot's kind, or nullptr for a kind that has none.
  std::vector<bool>* stateList() const;
  bool pickUpIfHit(const glm::vec3& touchPos);
  void showEmptyLook();
  Routine coFadeOut();

  mutable bool _badIdLogged = false;  // an Id outside the kind's list is reported once
};

}  // namespace tess
