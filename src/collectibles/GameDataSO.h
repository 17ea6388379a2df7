// A designer's copy of a run's progress: the same lists and counters the GlobalObject keeps, with
// a reset to start-up values and a generation that runs the placement draws on this copy. It lets
// a drawn run be looked at or prepared outside play; no game code reads it.
#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tess {

class GameDataSO : public Component {
 public:
  std::vector<int> drawState;
  std::vector<bool> hpBonusState;
  std::vector<bool> coinState;
  std::vector<int> monologState;
  std::vector<bool> umbrellaState;
  std::vector<bool> markerState;
  std::vector<bool> watchState;
  std::vector<bool> ballonState;
  std::vector<bool> flowerState;
  std::vector<bool> milkState;
  std::vector<bool> craneState;
  std::vector<bool> letterState;
  std::vector<bool> pictureState;
  std::vector<int> secretIdList;
  std::vector<bool> levelCompletion;
  bool tutorialOn = true;
  bool musicOn = true;
  int rewardCount = 0;
  int hintCount = 0;
  int _currentLevelID = 0;
  int previousLevelID = -1;
  int levelCount = 57;
  int tap = 0;
  int hp = 3;
  int deadCount = 0;
  int score = 0;
  float gameDuration = 0.0f;

  int currentLevelID() const { return _currentLevelID; }
  // Keeps the old row in previousLevelID, as the GlobalObject does.
  void setCurrentLevelID(int id);

  // The start-up values (the picture slots are appended to what secretIdList holds).
  void ResetData();
  // Every draw on this copy, in the home menu's order.
  void GenerateGameData();

  void InitializeSecret();
  void InitializeHPBonus();
  void InitializeMonolog();
  void InitializeCoin();
  void InitializeWatch();
  void InitializeUmbrella();
  void InitializeMarker();
  void InitializeMilk();
  void InitializeCrane();
  void InitializeLetter();
  void InitializeFlower();
  void InitializePicture();
  void InitializeBallon();
  void InitializeDrawState();
  void InitializeLevelCompletion();
  // Spots per secret kind, drawn afresh for each kind from the stored best score "Best":
  // 2 or 3 at 0, fewer as the best score nears the tally's maximum of 7000.
  int GetSecretItemCount() const;
};

}  // namespace tess
