// tess_soundgen: writes the game's placeholder sounds as WAV files at build time.
//
//   tess_soundgen <output folder> [expected name...]   write every sound as <name>.wav
//   tess_soundgen --list                               print every name and its length
//
// The build passes the names it expects as outputs; the tool refuses to run when that list and
// its recipes disagree, so the build never waits for a file nobody writes.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "soundgen/recipes.h"

namespace {

using tess::soundgen::recipes;

int listSounds() {
  for (const auto& recipe : recipes()) {
    const tess::soundgen::Sound sound = recipe.render();
    std::printf("%.*s %.2f s%s\n", static_cast<int>(recipe.name.size()), recipe.name.data(),
                sound.seconds(), sound.loop ? " (loop)" : "");
  }
  return 0;
}

// True when the names the build expects are exactly the recipes' names; explains any difference.
bool matchesExpected(const std::set<std::string>& expected) {
  std::set<std::string> made;
  for (const auto& recipe : recipes()) made.emplace(recipe.name);
  bool same = true;
  for (const auto& name : expected) {
    if (made.count(name) == 0) {
      std::fprintf(stderr, "tess_soundgen: the build expects \"%s\" but no recipe makes it\n",
                   name.c_str());
      same = false;
    }
  }
  for (const auto& name : made) {
    if (expected.count(name) == 0) {
      std::fprintf(stderr, "tess_soundgen: recipe \"%s\" is missing from the build's sound list\n",
                   name.c_str());
      same = false;
    }
  }
  return same;
}

int writeSounds(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "tess_soundgen: cannot create %s: %s\n", folder.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  for (const auto& recipe : recipes()) {
    const std::filesystem::path path = folder / (std::string(recipe.name) + ".wav");
    if (!tess::soundgen::writeWav(path, recipe.render())) {
      std::fprintf(stderr, "tess_soundgen: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") return listSounds();
  if (argc < 2) {
    std::fprintf(stderr, "usage: tess_soundgen <output folder> [expected name...] | --list\n");
    return 2;
  }
  if (argc > 2 && !matchesExpected(std::set<std::string>(argv + 2, argv + argc))) return 1;
  return writeSounds(argv[1]);
}
