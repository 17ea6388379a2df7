// The target functions, each defined in fuzz/targets/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tess::fuzz {

void sceneFile(const uint8_t* data, size_t size);
void prefabFile(const uint8_t* data, size_t size);
// Empty input returns at once; otherwise the lowest bit of the first byte picks a clip (1) or a
// controller (0).
void animationFile(const uint8_t* data, size_t size);
// Puts the game's own build.json back afterwards and reloads the list.
void buildList(const uint8_t* data, size_t size);
void texts(const uint8_t* data, size_t size);
void automationScript(const uint8_t* data, size_t size);
void hostFiles(const uint8_t* data, size_t size);
void hostAnswers(const uint8_t* data, size_t size);
void preferenceFile(const uint8_t* data, size_t size);
void moreCatalogue(const uint8_t* data, size_t size);

}  // namespace tess::fuzz
