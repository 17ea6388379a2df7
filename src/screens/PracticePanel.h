// The album's practice card, over the day's strip: the level's name, its stored difficulty as
// stars, what to do (its hint), what it will ask the player to remember (the drawing a memory
// pick level asks for, or the order of the picture pieces the picture level asks for), and Start
// and Close. Start plays the level alone (PracticeSession), back to the album when it ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Album.h"
#include "core/PracticeSession.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class Image;
class RectTransform;
class Text;

class PracticePanel : public Behaviour {
 public:
  // A memory pick level: the drawing slot it reads, the hint scene that shows that drawing
  // again, and the drawing's sprites ("<sprite><variant>").
  struct Pick {
    const char* scene;
    int slot;
    const char* hintScene;
    const char* sprite;
  };
  static const std::vector<Pick>& picks();
  static const Pick* pickOf(const std::string& scene);

  // The card's height with the memory block, and without it.
  static constexpr float FULL_HEIGHT = 1400.0f;
  static constexpr float MEMORY_HEIGHT = 530.0f;

  Handle<RectTransform> card;
  Handle<Text> title;
  Handle<GameObject> difficulty;  // the caption and stars; hidden for a level without one
  std::vector<Handle<GameObject>> stars;
  Handle<Text> hint;
  Handle<GameObject> memory;  // what to remember: the caption, the drawing or the pieces
  Handle<Text> rememberCaption;
  Handle<Image> drawing;
  Handle<GameObject> pieceRow;
  std::vector<Handle<Image>> pieces;
  std::vector<Handle<Text>> pieceLabels;

  // Shows the card for this row of the level table and chooses what the level is given.
  void Open(int row, const Album::Contents& contents);
  void OnStartClicked();
  void OnCloseClicked();

  // What Start gives the level (the card's row, drawing and piece order).
  const PracticeSession::Setup& setup() const { return setup_; }

 private:
  PracticeSession::Setup setup_;
};

}  // namespace tess
