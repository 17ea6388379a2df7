// Shows the text of a localisation key in the Text (interface) or TextMesh (world) on the same
// object: set when the component is enabled and again whenever the language changes.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tess {

class LocalizedText : public Behaviour {
 public:
  std::string key;

  void OnEnable() override;
  void Update() override;

  // Sets the text now from the current language.
  void Refresh();

 private:
  std::string shownCode_;  // the language the text was last set in
};

}  // namespace tess
