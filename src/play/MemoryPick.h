// The memory pick: an earlier drawing level showed one of several variants of a picture and kept
// its number in GlobalObject's drawState; the pick level shows candidates side by side and asks
// the player to touch the one the drawing showed. The right one wins; a wrong one loses the level
// at once (the wrong-pick loss): the level's difficulty goes down, the level is decided, and the
// scene's reveal (`fts`) fades in while the game's time stands still. The reveal's end event,
// wired in the scene to OnFadeOutEnd(), opens the game-over screen, which takes a heart.
//
// A pick level derives from MemoryPick instead of LevelController. In its OnTap it finds the
// touched candidate with pickAt(), compares it with the stored variant (drawnVariant(slot)) by
// its own rule, and decides with levelWon() or wrongPick(). Once decided, the frame step stops
// altogether: no timer, no running score, no touches, until the scene ends or the game-over
// screen opens.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "play/LevelController.h"

namespace tess {

class MemoryPick : public LevelController {
 public:
  // Candidate index meaning "no candidate under the touch".
  static constexpr int NO_PICK = -1;

  // The reveal played after a wrong pick: the object carrying the scene's FadeToSprite, whose end
  // event calls OnFadeOutEnd(). Left empty, a wrong pick opens the game-over screen at once.
  Handle<GameObject> fts;

  void Update() override;

  // The end of the reveal: the level is lost, one heart goes and the game-over screen opens.
  void OnFadeOutEnd();

  // The variant the drawing level stored in drawState[slot]; -1 while none was drawn this run.
  static int drawnVariant(int slot);
  // The first candidate, in list order, that is active and under the touch by the 2D hit test;
  // NO_PICK when none is.
  static int pickAt(const std::vector<Handle<GameObject>>& candidates, const glm::vec3& touchPos);
  // The picture of variant `variant` of the drawing in `slot` ("sprites/drawing_rain_1"); empty
  // for a slot or variant no drawing has.
  static std::string drawingSprite(int slot, int variant);

  // The reveal's child that shows the drawing, and the sheet it lies on.
  static constexpr const char* REVEAL_DRAWING = "Drawing";
  static constexpr const char* REVEAL_SHEET = "Sheet";
  // The room the drawing has on the reveal's sheet, in world units.
  static constexpr float DRAWING_WIDTH = 4.3f;
  static constexpr float DRAWING_HEIGHT = 4.0f;

 protected:
  // The slot of drawState the level asks for; -1: none (the reveal then shows no drawing).
  virtual int drawSlot() const { return -1; }
  // The wrong-pick loss: decided and lost (difficulty down), then the reveal, which shows the
  // drawing the earlier level showed, so the player learns the answer.
  void wrongPick();

 private:
  void showDrawing(GameObject& reveal) const;
};

}  // namespace tess
