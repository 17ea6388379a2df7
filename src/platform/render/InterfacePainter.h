// Draws the interface canvases over the scene's picture: images (a sprite or a plain rectangle)
// and texts, in their screen rectangles, back to front as the canvases order them. Texts wrap at
// their rectangle's width and are rendered at the size they appear on the output, so they stay
// sharp in any window.
#pragma once

namespace tess {

class RenderSystem;

void paintInterface(RenderSystem& drawing);

}  // namespace tess
