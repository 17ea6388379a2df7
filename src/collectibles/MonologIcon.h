// The heart count as the monologue screens show it: the same element as HPIcon.
#pragma once

#include "collectibles/HPIcon.h"

namespace tess {

class MonologIcon : public HPIcon {};

}  // namespace tess
