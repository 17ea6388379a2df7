// The drawing levels: seven scenes in which the heroine paints one of her drawings. Which variant
// of a drawing she paints is drawn once per run and kept in the drawing's slot of drawState, so a
// replay, a continue and the hint scene all show the same picture, and a later level asks the
// player to touch the thing it showed. A drawing level has no goal, no timer and no way to lose:
// its animation ("DrawId" chooses the picture) paints the drawing and ends the scene through its
// last state's hook. Every tap is counted and offered to the collectibles hidden in the scene;
// any other tap is a wrong tap.
//
//   controller     slot  variants  draw (once per run)             collectibles, in order
//   DrawDrag       0     2         v < 0.5 -> 0, else 1            secret items
//   DrawRain       1     3         v < 0.33 -> 0, < 0.66 -> 1, 2   hearts, secret items, monologues
//   DrawTunnel     2     3         v < 0.3 -> 0, < 0.6 -> 1, 2     hearts, secret items, monologues
//   DrawStars      3     3         v < 0.3 -> 0, < 0.6 -> 1, 2     monologues, hearts
//   DrawWash       4     6         uniform in 0..5                 monologues, hearts, secret items
//   DrawClothing   5     4         uniform in 0..3                 hearts, monologues
//   DrawHands      6     2         uniform in 0..1                 hearts
//
// (v is a uniform float in [0, 1].)
#pragma once

#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

#include "core/TouchTaker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class Text;

// What the seven drawing levels share: the variant kept for the run, the "DrawId" it gives the
// animation, and the tap step.
class DrawingLevel : public Behaviour {
 public:
  // The animation's int parameter that chooses the picture.
  static constexpr const char* DRAW_ID = "DrawId";

  Handle<GameObject> _canvas;  // the display object carrying GameButtons

  void Start() override;
  void Update() override;

  // The variant for a uniform draw v against ascending thresholds: the number of thresholds at
  // or below v (v below the first gives 0).
  static int variantBelow(float v, std::initializer_list<float> thresholds);

 protected:
  // The drawing's place in drawState.
  virtual int slot() const = 0;
  // A fresh variant by the drawing's rule.
  virtual int drawVariant() const = 0;
  // The collectible kinds a tap is offered to, in order.
  virtual std::vector<TouchTakerKind> collectibleOrder() const = 0;
  // The level's own set-up, after the variant is known and before the animation is told.
  virtual void drawingStart() {}
};

// The boy and the girl: the drawing that "SceneDrag0" asks for (0 the girl, 1 the boy). With the
// tutorial on it says to remember the drawing.
class DrawDrag : public DrawingLevel {
 public:
  static constexpr int SLOT = 0;
  static constexpr int VARIANTS = 2;

  Handle<Text> _tutorialText;       // "remember this drawing", shown with the tutorial on
  Handle<GameObject> _tutorialOff;  // shown instead while the tutorial is off
  Handle<GameObject> _maker;        // the scene's painter; the level does not read it

  static int variantOf(float v);

 protected:
  int slot() const override { return SLOT; }
  int drawVariant() const override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
  void drawingStart() override;
};

// The boy, the trunk or the phone, for "Rain".
class DrawRain : public DrawingLevel {
 public:
  static constexpr int SLOT = 1;
  static constexpr int VARIANTS = 3;

  static int variantOf(float v);

 protected:
  int slot() const override { return SLOT; }
  int drawVariant() const override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// The bicycle, the car or the second car, for "Bicycle2".
class DrawTunnel : public DrawingLevel {
 public:
  static constexpr int SLOT = 2;
  static constexpr int VARIANTS = 3;

  static int variantOf(float v);

 protected:
  int slot() const override { return SLOT; }
  int drawVariant() const override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// One of three stars, for "Bridge".
class DrawStars : public DrawingLevel {
 public:
  static constexpr int SLOT = 3;
  static constexpr int VARIANTS = 3;

  static int variantOf(float v);

 protected:
  int slot() const override { return SLOT; }
  int drawVariant() const override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// One of six things to wash, for "Wash".
class DrawWash : public DrawingLevel {
 public:
  static constexpr int SLOT = 4;
  static constexpr int VARIANTS = 6;

 protected:
  int slot() const override { return SLOT; }
  int drawVariant() const override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// One of four pieces of clothing, for "Clothing".
class DrawClothing : public DrawingLevel {
 public:
  static constexpr int SLOT = 5;
  static constexpr int VARIANTS = 4;

 protected:
  int slot() const override { return SLOT; }
  int drawVariant() const override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

// One of the two pictures the moving hands make, for "SceneHands".
class DrawHands : public DrawingLevel {
 public:
  static constexpr int SLOT = 6;
  static constexpr int VARIANTS = 2;

 protected:
  int slot() const override { return SLOT; }
  int drawVariant() const override;
  std::vector<TouchTakerKind> collectibleOrder() const override;
};

}  // namespace tess
