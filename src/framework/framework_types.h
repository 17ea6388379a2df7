// Registration of the scene framework's component types and state hooks.
#pragma once

namespace tess {

void registerFrameworkTypes();

}  // namespace tess
