// A marker on interface objects that differ by platform; it has no behaviour of its own.
#pragma once

#include "platform/engine/Component.h"

namespace tess {

class PlatformUI : public Behaviour {};

}  // namespace tess
