// A marker some scenes carry; scene changes go through the fader and the level table, so it
// has no behaviour of its own.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class SceneSwitcher : public Behaviour {};

}  // namespace tess
