// Where the game finds its assets and keeps its persistent data.
#pragma once

#include <filesystem>

namespace tess::Paths {

// The user's data folder: $XDG_DATA_HOME/tessarine, else ~/.local/share/tessarine, unless
// setPersistentDataDir chose another one (--data-dir). Created on first use.
const std::filesystem::path& persistentDataDir();
void setPersistentDataDir(const std::filesystem::path& dir);

// The folder of the game's data files (scenes, prefabs, texts): TESS_ASSETS env, else the source
// tree.
const std::filesystem::path& assetsDir();
void setAssetsDir(const std::filesystem::path& dir);

// Files made at build time (placeholder sounds): TESS_GENERATED env, else the build tree.
const std::filesystem::path& generatedDir();
void setGeneratedDir(const std::filesystem::path& dir);

}  // namespace tess::Paths
