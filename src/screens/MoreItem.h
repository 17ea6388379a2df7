// One card of the More page: a studio game's picture, title and subtitle. Tapping the card (the
// finger goes down and comes up on it, without a swipe between) opens the game's page.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class SpriteRenderer;
class TextMesh;

class MoreItem : public Behaviour {
 public:
  Handle<SpriteRenderer> image;  // the game's picture
  Handle<TextMesh> title;
  Handle<TextMesh> script;  // the subtitle
  std::string status;       // "ready", "waiting" or "hidden", from the catalogue
  std::string url;          // the game's page
  std::string sName;        // the catalogue row's key: its title key and its opened flag
  bool isTouched = false;   // a touch began since the last swipe

  void Update() override;

  // Asks the host for the game's page and remembers the game as opened.
  void OpenUrl();
};

}  // namespace tess
