// The heart count on screen: "X " followed by the hearts the player has, refreshed every frame,
// with a fade-out for editor-bound events.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Image;
class Text;

class HPIcon : public Behaviour {
 public:
  Handle<Text> _text;
  Handle<Image> _image;

  void Start() override { refresh(); }
  void Update() override { refresh(); }

  // Blends the text and the picture to (0, 0, 0, 0) over duration seconds of game time.
  void FadeOut(float duration);

 private:
  void refresh();
  Routine coFadeOut(float duration);
};

}  // namespace tess
