// The component types of the More page, the debug panel and the memory page: their scene
// fields and the methods their buttons and controls call.
#include "screens/screens_meta_types.h"

#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "play/Difficulty.h"
#include "screens/AutoTest.h"
#include "screens/MoreItem.h"
#include "screens/MoreScene.h"

namespace tess {

// Works on the same global registry as the other register functions, so a type name used here must
// not be taken by another type. Strings have to match the scene data exactly, as the compiler
// checks only the member pointers.
void registerMetaScreenTypes() {
  auto& r = TypeRegistry::global();
  // isTouched is registered along with the content fields, so a value in scene data can set its
  // starting state.
  r.add<MoreItem>("MoreItem")
      .field("image", &MoreItem::image)
      .field("title", &MoreItem::title)
      .field("script", &MoreItem::script)
      .field("status", &MoreItem::status)
      .field("url", &MoreItem::url)
      .field("sName", &MoreItem::sName)
      .field("isTouched", &MoreItem::isTouched)
      .method("OpenUrl", &MoreItem::OpenUrl);
  // The leading underscores of _itemWidth, _currentId and _maxScale belong to the registered
  // names. touchBegan, hasChanged and isAnimating are open to scene data too, so a value stored
  // there can decide the state in which the page starts.
  r.add<MoreScene>("MoreScene")
      .field("itemsNode", &MoreScene::itemsNode)
      .field("itemArray", &MoreScene::itemArray)
      .field("title", &MoreScene::title)
      .field("tAll", &MoreScene::tAll)
      .field("tOk", &MoreScene::tOk)
      .field("tCancel", &MoreScene::tCancel)
      .field("btnAll", &MoreScene::btnAll)
      .field("btnOk", &MoreScene::btnOk)
      .field("btnCancel", &MoreScene::btnCancel)
      .field("item", &MoreScene::item)
      .field("pageDots", &MoreScene::pageDots)
      .field("_itemWidth", &MoreScene::_itemWidth)
      .field("_currentId", &MoreScene::_currentId)
      .field("_maxScale", &MoreScene::_maxScale)
      .field("touchBegan", &MoreScene::touchBegan)
      .field("hasChanged", &MoreScene::hasChanged)
      .field("isAnimating", &MoreScene::isAnimating)
      .method("OnOkClicked", &MoreScene::OnOkClicked)
      .method("OnCancelClicked", &MoreScene::OnCancelClicked)
      .method("OnAllClicked", &MoreScene::OnAllClicked);
  // difficulty and difficultySlider are two separate fields, as are hardToggle and easyToggle. The
  // five methods are listed so that controls can call them by name; a new command method needs its
  // own entry before a control can reach it that way.
  r.add<AutoTest>("AutoTest")
      .field("dropDownLanguage", &AutoTest::dropDownLanguage)
      .field("dropDownCommand", &AutoTest::dropDownCommand)
      .field("hardToggle", &AutoTest::hardToggle)
      .field("easyToggle", &AutoTest::easyToggle)
      .field("difficulty", &AutoTest::difficulty)
      .field("difficultySlider", &AutoTest::difficultySlider)
      .method("Replay", &AutoTest::Replay)
      .method("Next", &AutoTest::Next)
      .method("Previous", &AutoTest::Previous)
      .method("RunCommand", &AutoTest::RunCommand)
      .method("SwitchLanguage", &AutoTest::SwitchLanguage);
}

}  // namespace tess
