// One row of the album's lists (the day's strip, the poems, the achievements): a coloured band
// at its left edge, an icon, a title, a line under it, a small note at its right and an optional
// button. The page that makes the rows from its template fills them; a part the template leaves
// out is passed over.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Button;
class Image;
class Text;

class AlbumRow : public Behaviour {
 public:
  // The tint of the bubble icon of a poem not read yet, on every page that lists poems.
  static constexpr Color UNREAD_ICON{0.6f, 0.6f, 0.6f, 0.45f};

  Handle<Image> band;
  Handle<Image> icon;
  Handle<Text> title;
  Handle<Text> detail;
  Handle<Text> note;
  Handle<Button> button;
  Handle<Text> buttonLabel;

  void setBand(const Color& color);
  // The icon's picture and tint.
  void setIcon(const std::string& sprite, const Color& tint = Color::white());
  void setTexts(const std::string& titleText, const std::string& detailText,
                const std::string& noteText = "");
  // Shows the button with this label, calling `onClick`; an empty label hides it.
  void setButton(const std::string& label, std::function<void()> onClick);
};

}  // namespace tess
