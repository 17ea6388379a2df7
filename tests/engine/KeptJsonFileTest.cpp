// A file read through readJsonFileKept is parsed once while it stays as it was; a changed file is
// read again, and a file that does not parse is named every time it is read, never kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/JsonFile.h"
#include "support/TempFolder.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(KeptJsonFile, IsParsedOnceWhileTheFileStaysAsItWas) {
  TempFolder folder("keptjson");
  const std::string file = (folder / "prefabCup.prefab.json").string();
  write(file, R"({"prefab": {"name": "Cup"}})");
  const auto first = readJsonFileKept(file);
  const auto again = readJsonFileKept(file);
  EXPECT_EQ(first.get(), again.get()) << "the same document, not a second parse";
  EXPECT_EQ((*again)["prefab"]["name"], "Cup");
}

TEST(KeptJsonFile, AChangedFileIsReadAgain) {
  struct Case {
    const char* name;
    const char* text;  // what the file holds next
    const char* cup;   // the name read then
  };
  // The same length as the first text, and another length: either is a change.
  const Case cases[] = {
      {"same size", R"({"prefab": {"name": "Mug"}})", "Mug"},
      {"another size", R"({"prefab": {"name": "Teacup"}})", "Teacup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("keptjson");
    const std::string file = (folder / "prefabCup.prefab.json").string();
    write(file, R"({"prefab": {"name": "Cup"}})");
    EXPECT_EQ((*readJsonFileKept(file))["prefab"]["name"], "Cup");
    // A later time of change, as an edit a moment after would have.
    write(file, c.text);
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    EXPECT_EQ((*readJsonFileKept(file))["prefab"]["name"], c.cup);
  }
}

TEST(KeptJsonFile, AFileThatDoesNotParseIsNamedEachTimeAndNotKept) {
  TempFolder folder("keptjson");
  const std::string file = (folder / "prefabCup.prefab.json").string();
  write(file, R"({"prefab": {"name": )");
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      readJsonFileKept(file);
      ADD_FAILURE() << "a text cut short was read";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(file + ": is not valid JSON"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(readJsonFileKept((folder / "missing.json").string()), LoadError);
  write(file, R"({"prefab": {"name": "Cup"}})");
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
  EXPECT_EQ((*readJsonFileKept(file))["prefab"]["name"], "Cup");
}

}  // namespace
}  // namespace tess::test
