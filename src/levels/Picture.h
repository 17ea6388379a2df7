// The hidden picture level (Picture), played only once the run has passed all four picture
// slots. The four picture pieces lie shuffled on four papers; the player swaps papers two at a
// time until the pieces stand in the order the slots showed them this run. Every swap takes five
// seconds off the time limit. There is no way to lose.
//
// Picture is the level controller; PictureGuide shows which paper is picked.
#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "play/LevelController.h"

namespace tess {

class AudioSource;

class Picture : public LevelController {
 public:
  static constexpr int PAPER_COUNT = 4;
  // The names of the four pictures: "imgPic_" and the piece number.
  static constexpr const char* PICTURE_PREFIX = "imgPic_";
  static constexpr float SWAP_SECONDS = 0.25f;
  static constexpr float SECONDS_PER_SWAP = 5.0f;

  std::vector<Handle<GameObject>> _paperList;  // the four papers (3D colliders), in slot order
  std::vector<Handle<GameObject>> _picList;    // the four pictures, imgPic_0 ... imgPic_3
  std::vector<Handle<GameObject>> _numList;    // not used
  int _paperID = -1;                           // the picked paper, -1 when none
  bool isMoving = false;                       // a swap is being animated
  Handle<AudioSource> _pickSound;              // played when a paper is picked
  Handle<AudioSource> _swapSound;              // played when two papers change places

  Picture();

  // Whether every paper carries the piece its slot showed this run.
  bool CheckSquence() const;

 protected:
  void levelStart() override;
  bool touchesOpen() const override;
  void levelIdle() override;
  bool OnTap(const glm::vec3& touchPos) override;
  std::vector<TouchTakerKind> collectibleOrder() const override;

 private:
  // Lays the pictures onto the papers in a random order.
  void deal();
  Routine ExchangePictures(int id0, int id1);
};

// The glow behind the picked paper, which follows it until the swap.
class PictureGuide : public Behaviour {
 public:
  Handle<Picture> _picture;
  Handle<GameObject> _selection;  // the glow, placed behind the picked paper

  void LateUpdate() override;
};

}  // namespace tess
