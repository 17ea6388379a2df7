#pragma once

namespace tess {
// Registers the component types of the front end and meta screens.
void registerScreensTypes();
}  // namespace tess
