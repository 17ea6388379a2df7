// The calendar and paper-crane levels, each let into the chain only once its secret item (the
// marker, the crane) was found, and their two hint screens. On the calendar the player crosses off
// the days from the first up to the day before the marked date (Callendar); three paper cranes
// swing and must be stopped in an order the level draws (CraneScene); the cranes light up in that
// order when the level opens and whenever it starts over, so the player learns it. The hint
// screens (HintCallendar, HintCrane) follow the hint of a failed calendar or crane level and go
// back to the continue panel.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"
#include "play/Swing.h"

namespace tess {

class Image;

// Cross off the days one after the other, from the first up to the day before the marked date.
class Callendar : public LevelController {
 public:
  // The first cell the marked date may fall on.
  static constexpr int FIRST_TARGET = 4;

  std::vector<Handle<GameObject>> _dayList;       // the day cells: mark sprite, 2D box collider
  Handle<GameObject> _targetDay;                  // the marker on the target date
  Handle<GameObject> _unlock;                     // the reveal shown once, at the first touch
  std::vector<Handle<GameObject>> _dayInUseList;  // the cells before the target date
  int _targetDayID = FIRST_TARGET;                // the target date's cell
  int _currentDayID = 0;                          // the next cell to cross off
  bool debug = false;                             // no effect

  // Waits a second and ends the scene (for the scene's animations; the code never starts it).
  Routine CoDelayGotoNextScene();
  void StartDelayGotoNextScene() { StartCoroutine(CoDelayGotoNextScene()); }

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  bool offerToCollectibles(const glm::vec3& touchPos) override;

 private:
  void resetDays();
};

// The cranes' order and swings, shared by the level and its hint screen.
struct CraneSwings {
  static constexpr int CRANES = 3;

  std::array<Swing, CRANES> swings;  // the swing of each rank

  // Ranks the cranes at random (repeatedly taking a uniformly chosen remaining one) and starts
  // one swing per rank from its start angle, held while that rank's flag is set. The flags and
  // this object belong to the owner.
  std::vector<Handle<GameObject>> start(Component& owner,
                                        const std::vector<Handle<GameObject>>& cranes,
                                        const std::array<float, CRANES>& startAngles,
                                        float maxAngle, float velocity,
                                        const std::array<const bool*, CRANES>& held);

  // Shows the order: after `delay` seconds the cranes light up one after the other in rank
  // order, each for `each` seconds (its "Glow" picture brightens and fades, its "Paper" swells a
  // little). The rule keeps the order hidden in the code; the player sees it here before she must
  // follow it. A show started again replaces the running one.
  void showOrder(Component& owner, const std::vector<Handle<GameObject>>& ranked, float delay,
                 float each);
  // The light of a crane now, 0..1 (its glow's alpha); 0 without a glow.
  static float lightOf(const Handle<GameObject>& crane);

 private:
  static Routine coShowOrder(std::vector<Handle<GameObject>> ranked, float delay, float each);
  RoutineHandle show_;
};

// Stop three swinging paper cranes by tapping them in a hidden order.
class CraneScene : public LevelController {
 public:
  static constexpr float ENDING_DELAY = 0.5f;
  // The order is shown once the level has faded in, and again whenever it starts over.
  static constexpr float SHOW_DELAY = 0.6f;
  static constexpr float SHOW_EACH = 0.8f;

  std::vector<Handle<GameObject>> _craneList;      // the three cranes, 3D box colliders
  std::vector<Handle<GameObject>> _rankCraneList;  // the order in which they must be stopped
  bool _stop0 = false;                             // the crane of rank 0 is stopped
  bool _stop1 = false;
  bool _stop2 = false;
  int _touchID = 0;         // rank of the crane that must be tapped next
  float _maxAngle = 30.0f;  // swing amplitude, degrees
  float _velocity = 1.2f;   // swing speed, degrees per frame
  bool debug = false;       // no effect

  // Every crane swings again and the order starts from the first.
  void ResetCrane();

 protected:
  void levelStart() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override {
    return {TouchTakerKind::Monolog};
  }

 private:
  bool* stopFlag(int rank);
  Routine coEnding();

  CraneSwings cranes_;
};

// The calendar's hint screen: it shows for four seconds, then the continue panel opens again.
class HintCallendar : public Behaviour {
 public:
  static constexpr float SHOW_SECONDS = 4.0f;

  void Start() override;

 private:
  Routine coBack();
};

// The crane's hint screen: three cranes swing, a white flash, and they stand still in a row; then
// the continue panel opens again.
class HintCrane : public Behaviour {
 public:
  // The order lights up before the flash, two seconds after the screen opens.
  static constexpr float SHOW_EACH = 0.6f;
  std::vector<Handle<GameObject>> _craneList;      // the three cranes
  std::vector<Handle<GameObject>> _rankCraneList;  // their order
  bool _stop0 = false;
  bool _stop1 = false;
  bool _stop2 = false;
  int _touchID = 0;           // not used: the screen takes no taps
  float _maxAngle = 20.0f;    // swing amplitude, degrees
  float _velocity = 1.0f;     // swing speed, degrees per frame
  Handle<Image> whitescreen;  // full-screen image of the white flash

  void Start() override;

 private:
  Routine coShow();
  void setWhite(float t);

  CraneSwings cranes_;
};

}  // namespace tess
