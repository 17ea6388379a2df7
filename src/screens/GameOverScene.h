// The game-over screen (scene "GameOver"), with two faces switched by the int "GameOverId" of the
// screen's Animator: the continue panel (0: a heart was lost; continue, hint, hearts from the host
// or give up) and the result panel (1: the run is over; the tally of ComputeScore, sharing and
// the home button). It registers itself for the host's coin answers while it exists.
//
// The scene provides one object carrying a GameOverScene, its ComputeScore sibling and an
// Animator (int "GameOverId"), with these references (each may be missing):
//   btnContinue, btnReplay, btnScreenHome, btnHeart   Buttons (listeners attached here; the scene
//                                      binds no onClick to them); btnScreenHome starts hidden
//   btnHint          the hint button's object (a Button on it)
//   txtGameOver, txtContinue, txtHome, txtHint, txtTitle, tHeart, tCoinCount   Texts
//   canvas           the screen's canvas object (its width places Title in a screenshot)
//   canvasGameOver   the panel hidden when a continue starts
//   canvasWhiteScreen  the Image that fades to white before a level loads
//   gameOverType0, gameOverType1, gameOverType2   the art of the two faces (2 is never shown)
//   Title            the game's title art, shown only in a screenshot
//   awake            the heroine's Animator (bool "Think")
// The screen's animations may call "LoadLevel", "coPauseBGM" and "coResumeBGM".
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class Animator;
class Button;
class ComputeScore;
class GameObject;
class Image;
class Text;

class GameOverScene : public Behaviour {
 public:
  Handle<Button> btnContinue;    // continue
  Handle<Button> btnReplay;      // give up
  Handle<Button> btnScreenHome;  // leave the screen, shown after the result fade
  Handle<GameObject> btnHint;    // ask for the level's hint
  Handle<Button> btnHeart;       // coins from the host
  Handle<Text> txtGameOver, txtContinue, txtHome, txtHint, txtTitle;
  Handle<Text> tHeart;      // label of btnHeart
  Handle<Text> tCoinCount;  // the host's coin balance
  Handle<GameObject> canvas;
  Handle<GameObject> canvasGameOver;
  Handle<Image> canvasWhiteScreen;
  Handle<GameObject> gameOverType0, gameOverType1, gameOverType2;
  Handle<GameObject> Title;
  Handle<Animator> awake;

  // The live screen; set on creation, cleared when destroyed.
  static inline Handle<GameOverScene> self;

  // The drawing level a failed level goes back to, or "" for the row itself.
  static std::string drawingLevelFor(const std::string& sceneName);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnContinueClicked();
  void OnReplayClicked();
  void OnHint();
  void OnHeartClicked();
  void OnHomeClicked();
  // The host's answer to a coin request, as the game state object passes it on:
  // "placement;result", granted when the result is "yes".
  void onNativeUseCoinDidCloseMessage(const std::string& answer);
  void onNativeUseCoinDidClose(const std::string& placementId, bool rewarded);
  // Called by the screen's animations.
  void LoadLevel();
  void OnScoreComputed();
  void TakeSnapshotBegan();
  void TakeSnapshotEnd();
  void PauseBGM();
  void ResumeBGM();

  Routine coLoadLevel();
  Routine coGameOverFadeIn();
  Routine coPauseBGM();
  Routine coResumeBGM();

 private:
  // The result panel without a tally.
  void showResultWithoutTally();
  void setFace(int id);
  bool rowHasHint();
  ComputeScore* tally() const;
};

}  // namespace tess
