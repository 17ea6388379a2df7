/*
 * Ties the interface components and their members to the names that scene data knows them by, in
 * the global type registry. A field entry is a pointer to a data member, so it reaches the value
 * directly, while a method entry reaches a function that can do more, such as telling listeners.
 * Text and Image build on the Graphic entry, and the controls on the Selectable one, so shared
 * fields are listed once. State that the components work out while running is left out.
 */
#include "platform/ui/ui_types.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LargerTextBox.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace tess {

// The compiler checks the member pointers but not the strings: renaming a member stops the build
// here, while a changed string no longer matches data written with the old one.
void registerUiTypes() {
  auto& r = TypeRegistry::global();
  r.add<Canvas>("Canvas")
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("overrideSorting", &Canvas::overrideSorting)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .field("keepReferenceWhole", &Canvas::keepReferenceWhole);
  r.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("bleed", &RectTransform::bleed);
  r.add<Graphic>("Graphic")
      .field("color", &Graphic::color)
      .field("raycastTarget", &Graphic::raycastTarget);
  // grownWithItsBox has no entry because LargerTextBox sets it on its labels when it wakes.
  r.add<Text>("Text")
      .base<Graphic>()
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("font", &Text::font);
  // The loaded picture has no entry either: picture() finds it from spriteName.
  r.add<Image>("Image")
      .base<Graphic>()
      .field("spriteName", &Image::spriteName)
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("sliceBorder", &Image::sliceBorder)
      .field("sliceScale", &Image::sliceScale)
      .field("preserveAspect", &Image::preserveAspect);
  // Refresh writes the key's text over Text::text when the component is enabled, so a text stored
  // beside a key lasts only until then.
  r.add<LocalizedText>("LocalizedText").field("key", &LocalizedText::key);

  r.add<Selectable>("Selectable").field("interactable", &Selectable::interactable);
  r.add<Button>("Button").base<Selectable>().field("onClick", &Button::onClick);
  // Writing isOn by name runs no code, so the check mark waits for refreshGraphic in Awake or
  // Start; SetIsOn goes through setIsOn, which tells listeners of a real change.
  r.add<Toggle>("Toggle")
      .base<Selectable>()
      .field("isOn", &Toggle::isOn)
      .field("graphic", &Toggle::graphic)
      .field("onValueChanged", &Toggle::onValueChanged)
      .method("SetIsOn", &Toggle::setIsOn);
  // The same split holds here: value is the bare member, SetValue the setter.
  r.add<Slider>("Slider")
      .base<Selectable>()
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("SetValue", &Slider::setValue);
  r.add<RectMask2D>("RectMask2D");
  r.add<LargerTextBox>("LargerTextBox");
  // The three methods take no arguments, so a button can call them as they are.
  r.add<ScrollRect>("ScrollRect")
      .field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("vertical", &ScrollRect::vertical)
      .field("horizontal", &ScrollRect::horizontal)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .method("PageDown", &ScrollRect::PageDown)
      .method("PageUp", &ScrollRect::PageUp)
      .method("Clamp", &ScrollRect::Clamp);
  r.add<Dropdown>("Dropdown")
      .base<Selectable>()
      .field("options", &Dropdown::options)
      .field("value", &Dropdown::value)
      .field("captionText", &Dropdown::captionText)
      .field("itemHeight", &Dropdown::itemHeight)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .method("SetValue", &Dropdown::setValue)
      .method("Show", &Dropdown::Show)
      .method("Hide", &Dropdown::Hide);
}

}  // namespace tess
