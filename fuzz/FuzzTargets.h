// The fuzz targets: one function per reader of outside data, each given the raw bytes of one
// input. The libFuzzer programs (fuzz/driver.cpp, the fuzz preset) call them, and so does the
// ordinary test suite, which replays every saved crash input under fuzz/regressions/<target>/ on
// every build, so that a fixed crash stays fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace tess::fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

// Every target by name ("scene", "prefab", ...).
const std::map<std::string, Entry>& targets();

// Registers the game's types, keeps the log quiet and makes the scratch folders, once per process.
void initialise();

}  // namespace tess::fuzz
