// Text pictures: every language of the game gives visible glyphs, lines wrap and align, and an
// unchanged label is drawn by the font only once.
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextMesh.h"

namespace tess {
namespace {

// Pixels of the picture that are mostly opaque.
int inkedPixels(SDL_Surface* s) {
  int count = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (pixelAt(s, x, y).a > 128) ++count;
  return count;
}

struct LanguageCase {
  const char* language;
  const char* text;
};

class TextLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TextLanguageTest, GivesVisibleGlyphs) {
  TextCache cache;
  const TextCache::Entry& e =
      cache.get(TextKey(GetParam().text, 32, Color::white(), 0, TextAlign::Left));
  ASSERT_NE(e.surface, nullptr) << GetParam().language;
  // The shortest text has seven characters, so a picture no wider than two 32-pixel squares would
  // mean that most of them are missing.
  EXPECT_GT(e.surface->w, 32 * 2);
  EXPECT_GT(inkedPixels(e.surface), 100);
  // The font has every character: none is drawn as the missing-glyph box.
  TTF_Font* font = Fonts::get(32);
  ASSERT_NE(font, nullptr);
  const std::string text = GetParam().text;
  for (size_t i = 0; i < text.size();) {
    Uint32 cp = 0;
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes the character takes: 0xE5 is at least 0xE0 and below
    // 0xF0, so three.
    const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // The mask strips the length bits from the lead byte, and the loop below appends six bits from
    // each following byte. For 开, bytes E5 BC 80, the value goes 0x5, 0x17C, 0x5F00. The bytes are
    // not validated, so the case texts must be well-formed UTF-8.
    cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<size_t>(n);
    EXPECT_NE(TTF_GlyphIsProvided32(font, cp), 0) << GetParam().language << " U+" << std::hex << cp;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextLanguageTest,
                         ::testing::Values(LanguageCase{"zh-CN", "开始游戏，继续"},
                                           LanguageCase{"zh-TW", "開始遊戲，繼續"},
                                           LanguageCase{"en", "Start the game, continue"}),
                         [](const auto& info) {
                           std::string n = info.param.language;
                           // GoogleTest allows just letters, digits and underscores in a
                           // parameter's name, so zh-CN becomes zhCN.
                           std::erase(n, '-');
                           return n;
                         });

TEST(TextWrapTest, BreaksAtSpacesAndBetweenChineseCharacters) {
  TTF_Font* font = Fonts::get(24);
  ASSERT_NE(font, nullptr);
  const auto english = wrapText(font, "one two three four five six seven", 120);
  EXPECT_GT(english.size(), 1u);
  for (const auto& line : english) {
    // The space at a break must be dropped, not carried to either line. Calling front and back
    // also relies on no line being empty.
    EXPECT_EQ(line.front() != ' ' && line.back() != ' ', true) << "\"" << line << "\"";
    int w = 0, h = 0;
    TTF_SizeUTF8(font, line.c_str(), &w, &h);
    EXPECT_LE(w, 120) << line;
  }
  const auto chinese = wrapText(font, "今天也要好好生活今天也要好好生活", 100);
  EXPECT_GT(chinese.size(), 2u);
  std::string joined;
  for (const auto& line : chinese) joined += line;
  // The text has no spaces, so joining the lines must give back exactly the same bytes; a lost or
  // split character would show here.
  EXPECT_EQ(joined, "今天也要好好生活今天也要好好生活");
  // Even with a wrap width of 0, the newline still has to split the text.
  EXPECT_EQ(wrapText(font, "first\nsecond", 0).size(), 2u);
}

TEST(TextWrapTest, ChinesePunctuationStaysWithTheCharacterBesideIt) {
  TTF_Font* font = Fonts::get(24);
  ASSERT_NE(font, nullptr);
  const std::string closing = "，。、；：？！）」』》";
  const std::string opening = "（「『《";
  const std::vector<std::string> texts = {"今天，也要。好好；生活！「今天」也要（好好）生活",
                                          "開始遊戲，繼續。「好」，今天也要好好生活。"};
  for (const std::string& text : texts) {
    // Every width from two characters up puts some break next to a punctuation mark.
    for (int width = 50; width <= 200; width += 6) {
      const auto lines = wrapText(font, text, width);
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        joined += line;
        // This has to stop the test: for an empty line, size() - 3 below would wrap round to a
        // huge position and substr would throw.
        ASSERT_FALSE(line.empty());
        // Each mark is three bytes of UTF-8.
        if (i > 0) {
          // The first line is left out because no break comes before it. A line begins on a whole
          // character, so its first three bytes match a mark or nothing.
          EXPECT_EQ(closing.find(line.substr(0, 3)), std::string::npos) << line;
        }
        // The last line is left out because no break follows it. Every character in these texts
        // takes three bytes, so the final three are one whole character.
        if (i + 1 < lines.size()) {
          EXPECT_EQ(opening.find(line.substr(line.size() - 3)), std::string::npos) << line;
        }
      }
      EXPECT_EQ(joined, text) << "width " << width;
    }
  }
}

TEST(TextWrapTest, AlignmentPlacesShortLinesInTheBlock) {
  TextCache cache;
  auto firstInkColumnOfLastLine = [&](TextAlign align) {
    const auto& e =
        cache.get(TextKey("a much longer first line\nend", 24, Color::white(), 0, align));
    // Starting from the width means that a block with no ink in its lower half returns the width,
    // not a column that looks real.
    int first = e.surface->w;
    // The block has two lines and wrapping is off, so the lower half holds just the short line
    // "end", whose place depends on the alignment.
    for (int y = e.surface->h / 2; y < e.surface->h; ++y)
      for (int x = 0; x < e.surface->w; ++x)
        if (pixelAt(e.surface, x, y).a > 128) first = std::min(first, x);
    return first;
  };
  const int left = firstInkColumnOfLastLine(TextAlign::Left);
  const int centre = firstInkColumnOfLastLine(TextAlign::Center);
  const int right = firstInkColumnOfLastLine(TextAlign::Right);
  EXPECT_LT(left, centre);
  EXPECT_LT(centre, right);
}

// Larger text: a label grows as far as its rectangle holds its wrapped lines, and no further.
TEST(TextFitTest, ALabelGrowsOnlyAsFarAsItsRectangleHasRoom) {
  TextCache cache;
  // Measures the height independently of fittedPixelSize: the line skip at that size times the
  // number of wrapped lines. A bigger font can raise both factors.
  auto linesHeight = [](int pixels, const std::string& text, int wrap) {
    TTF_Font* font = Fonts::get(pixels);
    return TTF_FontLineSkip(font) * static_cast<int>(wrapText(font, text, wrap).size());
  };
  const std::string word = "Volume";
  EXPECT_EQ(cache.fittedPixelSize(word, 40, 50, 600, 200), 50) << "room to spare";
  // The rectangle is exactly as high as the text at 40 pixels, so any growth that adds height has
  // to be refused and the starting size comes back.
  EXPECT_EQ(cache.fittedPixelSize(word, 40, 50, 600, linesHeight(40, word, 600)), 40)
      << "a rectangle that holds just the text as it is";

  const std::string line = "Played alone: no hearts, nothing saved, nothing earned";
  // Twice the height needed at 30 pixels leaves room to grow, while the check below still counts
  // any extra line that the larger font wraps onto.
  const int wrap = 700, room = 2 * linesHeight(30, line, wrap);
  const int grown = cache.fittedPixelSize(line, 30, 38, wrap, room);
  EXPECT_GT(grown, 30);
  EXPECT_LE(linesHeight(grown, line, wrap), room);
  for (const char* chinese : {"单独练习：不耗爱心，不存档，也不计成就", "單獨練習：不耗愛心"}) {
    const int size = cache.fittedPixelSize(chinese, 30, 38, 400, linesHeight(30, chinese, 400));
    EXPECT_LE(linesHeight(size, chinese, 400), linesHeight(30, chinese, 400)) << chinese;
  }
}

class TextCacheTest : public RenderTest {};

TEST_F(TextCacheTest, AnUnchangedLabelIsRenderedOnce) {
  GameObject* o = GameObject::Create("Label").get();
  auto* label = o->AddComponent<TextMesh>();
  label->text = "分数 Score";
  auto& drawing = engine.service<RenderSystem>();
  ASSERT_TRUE(drawing.attachSoftware());
  // A headless engine otherwise skips drawing unless a picture is asked for, and the unchanged
  // counts below would then prove nothing.
  drawing.setDrawEveryFrame(true);
  // The shared cache outlives this test and may already have counted renders, so the test compares
  // differences from this starting value.
  const long before = TextCache::shared().renderCount();
  engine.runFrames(5);
  // One picture for the label's bounds at its own size, one at the size it has on screen.
  const long afterFive = TextCache::shared().renderCount();
  EXPECT_LE(afterFive - before, 2);
  engine.runFrames(5);
  EXPECT_EQ(TextCache::shared().renderCount(), afterFive);
  // Fading (alpha) reuses the picture; a new text or colour draws again.
  label->color.a = 0.5f;
  engine.step();
  EXPECT_EQ(TextCache::shared().renderCount(), afterFive);
  label->text = "分数 Score 1";
  engine.step();
  EXPECT_GT(TextCache::shared().renderCount(), afterFive);
  EXPECT_EQ(drawing.lastFrame().texts, 1);
}

TEST(TextCacheEviction, APictureUnusedForAWhileIsLetGo) {
  // A cache of its own keeps labels from other tests out of the size and render counts checked
  // below.
  TextCache cache;
  cache.get(TextKey("old", 20, Color::white(), 0, TextAlign::Left));
  // The loop ends keepFrames + 1 frames. "old" is never asked for again and so passes the limit,
  // while "kept" is asked for before each endFrame and stays fresh.
  for (long i = 0; i <= TextCache::keepFrames; ++i) {
    cache.get(TextKey("kept", 20, Color::white(), 0, TextAlign::Left));
    cache.endFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  const long renders = cache.renderCount();
  // The count must not move here, which shows that the one remaining entry is "kept" and that it
  // is served without a new render.
  cache.get(TextKey("kept", 20, Color::white(), 0, TextAlign::Left));
  EXPECT_EQ(cache.renderCount(), renders);
}

}  // namespace
}  // namespace tess
