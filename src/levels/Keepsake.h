// The keepsake levels, each let into the chain only once its secret item was found earlier in the
// run: the balloons that fly away except the two she keeps (Balloon), the roses that bloom
// (FlowerScene), the drink and the milk moved under the setting sun (MilkScene) and the pile of
// letters taken from the top (LetterScene). Each grades its achievement when it is won and then
// fades out to the next row.
#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"

namespace tess {

// Release every balloon but the two that stay; the level is won once the others have flown off.
class Balloon : public LevelController {
 public:
  // A released balloon rises by this much every frame until its world y reaches FLIGHT_TOP.
  static constexpr float FLIGHT_STEP = 0.15f;
  static constexpr float FLIGHT_TOP = 2.0f;
  // The bool each staying balloon's animation controller is given, so the scene can show which
  // two she keeps.
  static constexpr const char* STAY_PARAMETER = "Stay";

  std::vector<Handle<GameObject>> _balloonList;  // balloons: animation controller, 2D polygon
  int _bollon0 = 0;                              // index of the first balloon that stays
  int _bollon1 = 0;                              // index of the second balloon that stays
  int _flyCount = 0;                             // balloons gone

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override { return {}; }
  bool sharesDuration() const override { return false; }

 private:
  // Starts a balloon's sway out of step with the others.
  Routine coStartSway(Handle<GameObject> balloon);
  Routine coFly(Handle<GameObject> balloon);
  bool stays(int index) const { return index == _bollon0 || index == _bollon1; }
};

// Tap the closed roses until all have bloomed; a tap may open a few more at once.
class FlowerScene : public LevelController {
 public:
  static constexpr const char* BLOOM_PARAMETER = "Bloom";
  static constexpr float ENDING_DELAY = 1.0f;

  std::vector<Handle<GameObject>> _roseList;  // roses: animation controller, 2D polygon collider
  int _bloomCount = 0;                        // blooms counted (a rose may count twice)
  bool debug = false;                         // no effect

 protected:
  bool OnTap(const glm::vec3& touchPos) override;

 private:
  void bloom(int index);
  Routine coEnding();
};

// Move the drink (one slot right per tap) and the milk (one slot left) until the drink stands
// under the sun and the milk right beside it.
class MilkScene : public LevelController {
 public:
  static constexpr int FIRST_SLOT = 0;
  static constexpr int LAST_SLOT = 3;
  static constexpr float SUN_GROW_SECONDS = 0.5f;

  Handle<GameObject> _drink;                 // the drink, 2D target
  Handle<GameObject> _milk;                  // the milk, 2D target
  std::vector<Handle<GameObject>> _posList;  // the slots; 0 to 3 are used
  std::vector<Handle<GameObject>> _sunList;  // one sun per possible sun slot
  int _drinkID = FIRST_SLOT;                 // the drink's slot
  int _milkID = LAST_SLOT;                   // the milk's slot
  int _sunID = 0;                            // the sun's slot
  Handle<GameObject> _sun;                   // scenery the code does not use
  Handle<GameObject> _river;                 // scenery the code does not use
  bool debug = false;                        // no effect

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::Monolog, TouchTakerKind::SecretItem};
  }

 private:
  bool tapDrink();
  bool tapMilk();
  void place(const Handle<GameObject>& object, int slot);
  Routine coEnding();
};

// Take the letters from the top of the pile one by one; a tap beside the top letter puts every
// letter back into the pile as it was dealt.
class LetterScene : public LevelController {
 public:
  static constexpr int FIRST_LAYER = 5;
  static constexpr float ENDING_DELAY = 0.5f;
  // The picture mark this level sets as it opens.
  static constexpr int PICTURE_MARK = 1;

  std::vector<Handle<GameObject>> _letterList;  // letters: sprite renderer, 3D box collider
  Handle<GameObject> _target;                   // where taken letters go (holds nothing else)
  Handle<GameObject> _hpBonus;                  // the level's heart bonus, hidden at the first take
  std::vector<Handle<GameObject>> _rankLetterList;       // the pile, bottom first
  std::vector<Handle<GameObject>> _cloneRankLetterList;  // hidden copies of the dealt pile
  int _newLayer = FIRST_LAYER;                           // draw order of the next letter taken
  Handle<GameObject> _map;                               // no effect on the behaviour
  int _touchID = 0;                                      // no effect on the behaviour
  bool debug = false;                                    // no effect

  void ResetCrane() { _touchID = 0; }

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;

 private:
  void take(GameObject& letter);
  void rebuildPile();
  void openTop();
  Routine coEnding();
};

}  // namespace tess
