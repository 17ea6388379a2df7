// The resume page of the home menu: a card that offers to go on with the saved run, laid over the
// best score and the difficulty stars only, so that Play, the album and the other buttons stay
// within reach. Its OK button calls "OnContinueClicked" and its Cancel button "OnRestartClicked"
// of the scene's MenuButtons (bound in the scene data). Cancel, and Play while the card is
// offered, first turn the card to its second face, which asks once before the saved run is thrown
// away: "OnKeepSavedRunClicked" goes back, "OnDiscardSavedRunClicked" forgets the run. This
// component only holds the card's parts for the menu to fill and switch.
//
// The scene provides, on the page object:
//   textLoadLevel, textLoadLevelOK, textLoadLevelNo   the Texts of the question and the two buttons
//   offer, confirm                                    the objects of the two faces (without the
//                                                     second, Cancel forgets the run at once)
//   textConfirm, textKeep, textDiscard                the Texts of the second face
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class GameObject;
class Text;

class LoadPage : public Behaviour {
 public:
  Handle<Text> textLoadLevel;    // the question
  Handle<Text> textLoadLevelOK;  // label of the OK button
  Handle<Text> textLoadLevelNo;  // label of the Cancel button
  Handle<GameObject> offer;      // the first face: the question, OK and Cancel
  Handle<GameObject> confirm;    // the second face: throw the saved run away?
  Handle<Text> textConfirm;      // its question
  Handle<Text> textKeep;         // label of the button that keeps the run
  Handle<Text> textDiscard;      // label of the button that throws it away
};

}  // namespace tess
