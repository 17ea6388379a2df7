// Every sprite under assets/resources/sprites/ is a small, safe SVG that SDL2_image draws at its
// declared size, and every sprite is listed, at its size in world units, in docs/art.md; the rules
// themselves are shown to catch the mistakes they are for.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "SvgCheck.h"

namespace tess::art {
namespace {

namespace fs = std::filesystem;

// Built on the first call and kept, so the reference stays valid for the rest of the run.
const fs::path& spritesDir() {
  static const fs::path dir = fs::path(TESS_ASSETS_DIR) / "resources" / "sprites";
  return dir;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error; checkSvg then reports that it expected an element, and the art guide comes
// out with no rows.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sprite paths as the game loads them ("sprites/alarm_clock"), sorted.
std::vector<std::string> spritePaths() {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(spritesDir())) {
    // Other files are passed over, and so are folders, which the iterator also returns.
    if (entry.path().extension() != ".svg") continue;
    // A file a/b.svg under the sprites folder becomes sprites/a/b, with forward slashes on every
    // platform.
    auto relative = fs::relative(entry.path(), spritesDir()).replace_extension("");
    out.push_back("sprites/" + relative.generic_string());
  }
  // The file system gives no fixed order; sorting keeps the order of the generated tests the same
  // from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// The way back from a name made by spritePaths. The ending is appended, not replaced, so a dot
// within a sprite's name survives.
fs::path fileOf(const std::string& spritePath) {
  return fs::path(TESS_ASSETS_DIR) / "resources" / (spritePath + ".svg");
}

// The sprite table of docs/art.md: sprite path -> its size in world units as written there.
std::map<std::string, std::pair<double, double>> artGuideSizes() {
  std::map<std::string, std::pair<double, double>> out;
  std::istringstream lines(readFile(fs::path(TESS_ASSETS_DIR) / ".." / "docs" / "art.md"));
  for (std::string line; std::getline(lines, line);) {
    // Only rows whose first cell is a sprite path in backquotes count; headings, rulers and prose
    // are passed over.
    if (!line.starts_with("| `sprites/")) continue;
    // Position 3 is the first letter after the bar, the space and the backquote. In a row starting
    // | `sprites/a` | 1.2 × 0.8 | the closing backquote is at 12, so the path is the 9 letters
    // from 3.
    auto close = line.find('`', 3);
    auto path = line.substr(3, close - 3);
    // The size is the second cell, the text between the next two bars: " 1.2 × 0.8 " in that row.
    auto cellStart = line.find('|', close) + 1;
    auto cell = line.substr(cellStart, line.find('|', cellStart) - cellStart);
    auto times = cell.find("×");
    // A row without the sign is left out of the map, so its sprite is later reported as having no
    // row.
    if (times == std::string::npos) continue;
    // The sign is longer than one byte in UTF-8, hence its size and not 1. stod skips the blanks
    // before a number and throws when there is none. If a path is listed twice, the later row
    // wins.
    out[path] = {std::stod(cell.substr(0, times)),
                 std::stod(cell.substr(times + std::string("×").size()))};
  }
  return out;
}

// The parameter is a sprite path, so each file gets its own three tests and fails under its own
// name.
class SpriteFile : public ::testing::TestWithParam<std::string> {};

TEST_P(SpriteFile, FollowsTheSvgRules) {
  auto check = checkSvg(readFile(fileOf(GetParam())));
  // One failure per problem, so a sprite with several mistakes shows them together.
  for (const auto& problem : check.problems) ADD_FAILURE() << GetParam() << ": " << problem;
}

TEST_P(SpriteFile, LoadsAtItsDeclaredSizeWithOpaquePixels) {
  auto check = checkSvg(readFile(fileOf(GetParam())));
  // The last argument makes SDL_image close the stream, so nothing is left to free here but the
  // surface.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromFile(fileOf(GetParam()).string().c_str(), "rb"), 1);
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The size drawn by the library is held against the size checkSvg read from the attributes.
  EXPECT_EQ(loaded->w, check.width);
  EXPECT_EQ(loaded->h, check.height);
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which is
  // why the loop can read alpha at offset 3.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the assert, which would leave the function.
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr) << SDL_GetError();
  long opaque = 0;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are pitch bytes apart, which can be more than four times the width.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    // An alpha of 250 or more counts as opaque, and one such pixel is enough for the sprite to
    // pass.
    for (int x = 0; x < rgba->w; ++x) opaque += row[x * 4 + 3] >= 250 ? 1 : 0;
  }
  SDL_FreeSurface(rgba);
  EXPECT_GT(opaque, 0) << "nothing opaque is drawn";
}

TEST_P(SpriteFile, IsListedInTheArtGuideAtItsSize) {
  auto check = checkSvg(readFile(fileOf(GetParam())));
  auto sizes = artGuideSizes();
  auto row = sizes.find(GetParam());
  ASSERT_NE(row, sizes.end()) << GetParam() << " has no row in docs/art.md";
  // 100 pixels make one world unit, so a sprite 180 pixels wide must be listed as 1.8. The
  // tolerance covers only floating-point error, not a size rounded in the guide.
  EXPECT_NEAR(row->second.first, check.width / 100.0, 1e-6) << "width in world units";
  EXPECT_NEAR(row->second.second, check.height / 100.0, 1e-6) << "height in world units";
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteFile, ::testing::ValuesIn(spritePaths()),
                         [](const auto& info) {
                           // gtest takes only letters, digits and underscores in these names, and
                           // they must differ. Folders are joined with an underscore, so a/b and
                           // a_b would clash.
                           std::string name = info.param.substr(std::string("sprites/").size());
                           std::replace(name.begin(), name.end(), '/', '_');
                           return name;
                         });

// The opposite direction of IsListedInTheArtGuideAtItsSize: a row whose file was removed or
// renamed is found here.
TEST(ArtGuide, EveryListedSpriteExists) {
  auto sizes = artGuideSizes();
  // Without a lower bound, a guide that could not be read or parsed would leave the loop empty and
  // the test green.
  EXPECT_GE(sizes.size(), 60u);
  for (const auto& [path, size] : sizes)
    EXPECT_TRUE(fs::exists(fileOf(path))) << path << " is listed but missing";
}

// A broken sprite and the words its problem must contain.
struct BadSprite {
  const char* what;
  const char* svg;
  // Part of the message, not the whole of it.
  const char* problem;
};

// gtest finds this through the type's namespace and uses it to print the parameter by name, not as
// raw bytes.
void PrintTo(const BadSprite& bad, std::ostream* out) {
  *out << bad.what;
}

// An open root element of 10 by 10 that obeys the rules; the user adds the content and the closing
// tag.
constexpr const char* kHead =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)svg";

class SvgRules : public ::testing::TestWithParam<BadSprite> {};

TEST_P(SvgRules, ReportTheMistake) {
  auto check = checkSvg(GetParam().svg);
  // Asserted because the message of the last check reads the first problem.
  ASSERT_FALSE(check.problems.empty()) << GetParam().what;
  // Any problem may match, since one mistake can cause several. Without a width it is read as 0,
  // so the viewBox "0 0 10 10" is reported too, as "0 0 0 10" is then expected.
  bool found = std::any_of(check.problems.begin(), check.problems.end(), [&](const std::string& p) {
    return p.find(GetParam().problem) != std::string::npos;
  });
  EXPECT_TRUE(found) << GetParam().what << ": got " << check.problems.front();
}

// Most rows are well-formed and break a rule on top of that. The crossed tags and the unquoted
// value already stop the reader, so their only problem is the "not well-formed" one.
const BadSprite kBadSprites[] = {
    {"text",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><text>Hi</text></svg>)svg",
     "<text>"},
    {"script",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><script/></svg>)svg",
     "<script>"},
    {"event",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10" onload="x()"/>)svg",
     "event attribute onload"},
    {"external image",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><path d="M0 0" xlink:href="http://x/y.png"/></svg>)svg",
     "external reference"},
    {"external fill",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect fill="url(other.svg#g)"/></svg>)svg",
     "external reference in fill"},
    {"no viewBox", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)svg",
     "viewBox"},
    {"scaled viewBox",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 20 20"/>)svg",
     "expected \"0 0 10 10\""},
    {"no width",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" height="10" viewBox="0 0 10 10"/>)svg", "width"},
    {"width in percent",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="10" viewBox="0 0 10 10"/>)svg",
     "width"},
    {"crossed tags",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><g></svg></g>)svg",
     "not well-formed"},
    {"unquoted value",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width=10 height="10" viewBox="0 0 10 10"/>)svg",
     "not well-formed"},
    {"not svg",
     R"svg(<html xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"/>)svg",
     "<html>"},
    {"flat gradient",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><linearGradient id="a"/></svg>)svg",
     "userSpaceOnUse"},
};

INSTANTIATE_TEST_SUITE_P(Mistakes, SvgRules, ::testing::ValuesIn(kBadSprites),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // Turns "width in percent" into width_in_percent, as a test name cannot
                           // hold spaces.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(SvgRulesOnGoodInput, AcceptAPlainSprite) {
  auto check =
      checkSvg(std::string(kHead) +
               R"svg(<!-- a dot --><circle cx="5" cy="5" r="4" fill="#FF6B35"/></svg>)svg");
  // The message is evaluated only when the check fails, and then there is a first problem to read.
  EXPECT_TRUE(check.problems.empty()) << check.problems.front();
  EXPECT_EQ(check.width, 10);
  EXPECT_EQ(check.height, 10);
}

}  // namespace
}  // namespace tess::art
