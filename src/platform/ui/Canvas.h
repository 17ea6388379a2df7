// A screen-space canvas: the user interface drawn over the scene. Its rectangle is the whole
// screen; the elements below it are sized in reference units, scaled so that a layout made for
// the reference resolution fits the logical screen (by width, by height, or in between, and never
// so large that a part of the reference area falls off the screen). Canvases
// are drawn in ascending sorting order; a nested canvas uses its parent canvas' order unless it
// overrides the sorting. Inside a canvas, later objects in the hierarchy are drawn in front.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace tess {

class Graphic;

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  // A nested canvas with this set draws at its own sortingOrder.
  bool overrideSorting = false;
  // The screen size the layout was made for.
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 scales by width, 1 by height, in between blends the two (logarithmically).
  float matchWidthOrHeight = 0.0f;
  // Off: one reference unit is one screen pixel.
  bool scaleWithScreenSize = true;
  // The reference area stays whole on every screen shape: the scale is never more than the
  // smaller of the screen's width and height over the reference's (a layout made for 9:16 keeps
  // its width on a taller phone and its height on a 4:3 tablet).
  bool keepReferenceWhole = true;

  void OnEnable() override;

  // Screen pixels per reference unit for the current logical screen.
  float scaleFactor() const;
  // The canvas this one sits in, or nullptr for a top canvas.
  Canvas* parentCanvas() const;
  Canvas* rootCanvas();
  // The order it is drawn at: its own, or its parent canvas'.
  int effectiveSortingOrder() const;
  // Enabled, active, and inside no disabled canvas.
  bool isShown() const;

  // The shown canvases of the world, back to front.
  static std::vector<Canvas*> shownInDrawOrder();
  // Every shown graphic of every shown canvas with its rectangle on screen (placed once per
  // walk), back to front: the drawing order and, reversed, the order in which pointers find them.
  // The clipped form also gives the rectangle the graphic's masks leave visible (RectMask2D), or
  // nullptr when no mask is above it.
  using GraphicVisitor = std::function<void(Graphic&, const Rect&)>;
  using ClippedGraphicVisitor = std::function<void(Graphic&, const Rect&, const Rect* clip)>;
  static void forEachShownGraphic(const ClippedGraphicVisitor& fn);
  static void forEachShownGraphic(const GraphicVisitor& fn);
  // The same without the rectangles.
  static void forEachShownGraphic(const std::function<void(Graphic&)>& fn);
  // This canvas' own shown graphics (not those of nested canvases), back to front.
  void forEachOwnGraphic(const ClippedGraphicVisitor& fn) const;
};

}  // namespace tess
