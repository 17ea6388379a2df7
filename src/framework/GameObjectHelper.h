// A helper the scenes carry on some objects; it has no behaviour of its own.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class GameObjectHelper : public Behaviour {};

}  // namespace tess
