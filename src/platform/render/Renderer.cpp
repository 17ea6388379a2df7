/*
 * Ranks renderers for drawing: a layer name becomes its index in a fixed list, which drawnInFront
 * compares before order and depth.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/GameObject.h"

namespace tess {

Bounds Renderer::bounds() const {
  Bounds b;
  b.center = transform().position();
  return b;
}

const std::vector<std::string>& Renderer::sortingLayers() {
  // Back to front.
  static const std::vector<std::string> layers = {"Background", "Default", "Middle",
                                                  "Foreground", "Top",     "Overlay"};
  return layers;
}

int Renderer::sortingLayerRank(const std::string& name) {
  const auto& layers = sortingLayers();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i] == name) return static_cast<int>(i);
  }
  // Index 1 is "Default" in the list above, so a change to the list's order must change this
  // number too.
  return 1;
}

bool drawnInFront(const Renderer& a, const Renderer& b) {
  if (a.sortingLayerRank() != b.sortingLayerRank())
    return a.sortingLayerRank() > b.sortingLayerRank();
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // A full tie gives false both ways round, as a sort's comparison requires.
  return a.transform().position().z < b.transform().position().z;
}

}  // namespace tess
