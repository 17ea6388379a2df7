// Swaps a scene's picture for the Simplified Chinese one. On creation, on a device in Simplified
// Chinese (not plain Chinese), it raises the first entry of localizeList; scenes bind that entry
// to LocalizeSprite with the Chinese picture as the listener's argument:
//
//   "localizeList": [[{"target": "Logo", "component": "LocalizeController",
//                      "method": "LocalizeSprite", "arg": "Logo/LogoChinese"}]]
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace tess {

class LocalizeController : public Behaviour {
 public:
  std::vector<Event> localizeList;  // entry 0: the Simplified Chinese event

  void Awake() override;

  // The picture of this object's sprite renderer becomes the sprite of that resource path.
  void LocalizeSprite(const std::string& sprite);
};

}  // namespace tess
