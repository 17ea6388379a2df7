// The resume page of the home menu: offers to go on with the saved run. Its OK button calls
// "OnContinueClicked" and its Cancel button "OnRestartClicked" of the scene's MenuButtons (bound
// in the scene data); this component only holds the page's three labels for the menu to fill.
//
// The scene provides, on the page object:
//   textLoadLevel, textLoadLevelOK, textLoadLevelNo   the Texts of the question and the two buttons
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Text;

class LoadPage : public Behaviour {
 public:
  Handle<Text> textLoadLevel;    // the question
  Handle<Text> textLoadLevelOK;  // label of the OK button
  Handle<Text> textLoadLevelNo;  // label of the Cancel button
};

}  // namespace tess
