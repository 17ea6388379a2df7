// The base of everything drawn in the world (sprites, text meshes): whether it is drawn, and
// where it stands in the drawing order. Front-most means: higher sorting layer, then higher
// order in the layer, then nearer the camera (smaller z).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"

namespace tess {

class Renderer : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The world-space box the renderer covers.
  virtual Bounds bounds() const;

  // The rank of a sorting layer: its place in the game's list of layers (unknown names rank as
  // "Default").
  static int sortingLayerRank(const std::string& name);
  static const std::vector<std::string>& sortingLayers();
  int sortingLayerRank() const { return sortingLayerRank(sortingLayerName); }
};

// Draw-order comparison: true when a is drawn in front of b.
bool drawnInFront(const Renderer& a, const Renderer& b);

}  // namespace tess
