/*
 * Works out how large a canvas is drawn, which canvases show and in what order, and walks their
 * graphics. The static walks take the sorted list of shown canvases and let each one visit its own
 * graphics, parents before children, passing rectangles and masks down. Nested canvases are left
 * out of their parent's walk, since they stand in the list themselves. Scale, order and visibility
 * are computed afresh on each call, so nothing here needs invalidating.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace tess {

void Canvas::OnEnable() {
  Engine::current().service<EventSystem>();
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  // Blending logarithms makes doubling and halving weigh the same. For a 1080x1920 reference on a
  // 2160x1920 screen the logs are 1 and 0; a match of 0.5 gives 0.5, a scale of about 1.41. With
  // keepReferenceWhole the smallest log, 0, wins and the scale is 1.
  const float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float blended = byWidth + (byHeight - byWidth) * match;
  return std::exp2(keepReferenceWhole ? std::min({blended, byWidth, byHeight}) : blended);
}

Canvas* Canvas::parentCanvas() const {
  // The search starts at the parent object so that a canvas cannot find itself, which would keep
  // the loops up the chain from ending.
  const GameObject* parent = gameObject().parent();
  return parent != nullptr ? parent->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* up = c->parentCanvas()) c = up;
  return c;
}

int Canvas::effectiveSortingOrder() const {
  const Canvas* parent = parentCanvas();
  // Climbs until a canvas overrides the sorting or has no parent, so an override in the middle
  // also sets the order of the canvases nested below it.
  return (overrideSorting || parent == nullptr) ? sortingOrder : parent->effectiveSortingOrder();
}

bool Canvas::isShown() const {
  for (const Canvas* c = this; c != nullptr; c = c->parentCanvas()) {
    if (!c->isActiveAndEnabled()) return false;
  }
  return true;
}

std::vector<Canvas*> Canvas::shownInDrawOrder() {
  std::vector<Canvas*> canvases;
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return canvases;
  for (Scene* scene : engine->worldScenes()) {
    for (const auto& root : scene->roots()) {
      for (Canvas* c : root->GetComponentsInChildren<Canvas>()) {
        if (c->isShown()) canvases.push_back(c);
      }
    }
  }
  // Stable: equal orders keep the hierarchy order, later in front.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->effectiveSortingOrder() < b->effectiveSortingOrder();
  });
  return canvases;
}

void Canvas::forEachOwnGraphic(const ClippedGraphicVisitor& fn) const {
  // Layouts and masks are carried down the walk: each rectangle is placed once in its parent's.
  std::function<void(const GameObject&, const RectLayout&, std::optional<Rect>)> walk =
      [&](const GameObject& o, const RectLayout& at, std::optional<Rect> clip) {
        // A mask clips the graphics on its own object as well as those below. The clip is passed
        // by value, so it narrows this branch and leaves siblings alone.
        if (const auto* mask = o.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
          clip = clip ? clip->intersection(at.rect) : at.rect;
        // Points into this call's local clip, so a visitor must not keep it after returning.
        const Rect* visible = clip ? &*clip : nullptr;
        for (const auto& c : o.components()) {
          if (auto* g = dynamic_cast<Graphic*>(c.get()); g != nullptr && g->isActiveAndEnabled()) {
            fn(*g, at.rect, visible);
          }
        }
        for (const auto& child : o.children()) {
          // A child with a Canvas is skipped with its whole subtree, even when that canvas is
          // disabled.
          if (child->activeSelf() && child->GetComponent<Canvas>() == nullptr) {
            walk(*child, RectTransform::placeIn(at, *child), clip);
          }
        }
      };
  // Starts with no clip: masks above a nested canvas do not reach into it.
  walk(gameObject(), RectTransform::layoutOf(gameObject()), std::nullopt);
}

void Canvas::forEachShownGraphic(const ClippedGraphicVisitor& fn) {
  // The list holds plain pointers taken before the first visit, so a visitor must not destroy a
  // canvas during the walk.
  for (Canvas* c : shownInDrawOrder()) c->forEachOwnGraphic(fn);
}

void Canvas::forEachShownGraphic(const GraphicVisitor& fn) {
  forEachShownGraphic(
      ClippedGraphicVisitor([&](Graphic& g, const Rect& r, const Rect*) { fn(g, r); }));
}

void Canvas::forEachShownGraphic(const std::function<void(Graphic&)>& fn) {
  forEachShownGraphic(ClippedGraphicVisitor([&](Graphic& g, const Rect&, const Rect*) { fn(g); }));
}

}  // namespace tess
