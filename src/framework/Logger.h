// A marker some scenes carry; it writes nothing and has no behaviour of its own.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class Logger : public Behaviour {};

}  // namespace tess
