// Every placeholder sound, as the game will read it from its WAV file: never above the peak
// limit, audible, free of clicks at its ends (one-shots) or at its seam (loops), of a sensible
// length for its kind, the same on every build; and every name the game plays is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "soundgen/recipes.h"
#include "soundgen_testing.h"

namespace tess::soundgen {

namespace {

// The sound as the game hears it: decoded back from the bytes of its file.
std::vector<double> decoded(const Sound& sound) {
  const auto wav = testing::readWav(encodeWav(sound));
  std::vector<double> out;
  out.reserve(wav.samples.size());
  for (std::int16_t s : wav.samples) out.push_back(s / 32768.0);
  return out;
}

double peakOf(const std::vector<double>& x) {
  double peak = 0.0;
  for (double s : x) peak = std::max(peak, std::fabs(s));
  return peak;
}

double rmsOf(const std::vector<double>& x, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Root mean square of the step from one sample to the next over [from, to).
double stepRms(const std::vector<double>& x, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i + 1 < to; ++i) sum += (x[i + 1] - x[i]) * (x[i + 1] - x[i]);
  return std::sqrt(sum / static_cast<double>(to - from - 1));
}

std::size_t samplesIn(double seconds) {
  return static_cast<std::size_t>(seconds * kSampleRate);
}

// A seamless loop's seam is just another moment of the sound: the jump from the last sample back
// to the first is an ordinary step, and the loudness just before the seam (over a few
// milliseconds) carries on just after it, changing no more than it does anywhere else.
void expectSeamless(const std::vector<double>& x) {
  const std::size_t window = samplesIn(0.05);
  const double usual = std::max(stepRms(x, 0, window), stepRms(x, x.size() - window, x.size()));
  EXPECT_LE(std::fabs(x.front() - x.back()), 4.0 * usual + 2.0 / 32768.0);

  const std::size_t frame = samplesIn(0.005);
  double largestChange = 0.0;
  for (std::size_t at = 0; at + 2 * frame <= x.size(); at += frame) {
    largestChange = std::max(
        largestChange, std::fabs(rmsOf(x, at + frame, at + 2 * frame) - rmsOf(x, at, at + frame)));
  }
  const double seamChange = std::fabs(rmsOf(x, 0, frame) - rmsOf(x, x.size() - frame, x.size()));
  EXPECT_LE(seamChange, 1.2 * largestChange + 1e-3);
}

// Near silence at both ends, and the end is a dying away rather than a cut.
void expectQuietEnds(const std::vector<double>& x) {
  EXPECT_LE(std::fabs(x.front()), 0.002);
  EXPECT_LE(std::fabs(x.back()), 0.002);
  EXPECT_LE(rmsOf(x, x.size() - samplesIn(0.01), x.size()), 0.01);
}

class EverySound : public ::testing::TestWithParam<Recipe> {};

TEST_P(EverySound, StaysBelowThePeakLimitAndIsHeard) {
  const auto x = decoded(GetParam().render());
  EXPECT_LE(peakOf(x), std::pow(10.0, kPeakLimitDb / 20.0));
  EXPECT_GE(peakOf(x), std::pow(10.0, -20.0 / 20.0));
}

TEST_P(EverySound, JoinsCleanlyAtItsEndsOrItsSeam) {
  const Sound sound = GetParam().render();
  const auto x = decoded(sound);
  ASSERT_GT(x.size(), samplesIn(0.1));
  if (sound.loop) {
    expectSeamless(x);
  } else {
    expectQuietEnds(x);
  }
}

TEST_P(EverySound, HasALengthFitForItsKind) {
  const Sound sound = GetParam().render();
  switch (GetParam().kind) {
    case Kind::Effect:
      EXPECT_FALSE(sound.loop);
      EXPECT_GE(sound.seconds(), 0.1);
      EXPECT_LE(sound.seconds(), 1.5);
      break;
    case Kind::Ambience:
      EXPECT_TRUE(sound.loop);
      EXPECT_GE(sound.seconds(), 0.5);
      EXPECT_LE(sound.seconds(), 6.0);
      break;
    case Kind::Music:
      EXPECT_GE(sound.seconds(), 10.0);
      EXPECT_LE(sound.seconds(), 30.0);
      break;
  }
}

TEST_P(EverySound, IsTheSameOnEveryRender) {
  EXPECT_EQ(encodeWav(GetParam().render()), encodeWav(GetParam().render()));
}

INSTANTIATE_TEST_SUITE_P(Recipes, EverySound, ::testing::ValuesIn(recipes()),
                         [](const ::testing::TestParamInfo<Recipe>& info) {
                           return std::string(info.param.name);
                         });

TEST(Music, BackgroundLoopsSeamlesslyAndStartsFromSilence) {
  const Sound sound = findRecipe("background")->render();
  const auto x = decoded(sound);
  EXPECT_TRUE(sound.loop);
  EXPECT_GE(sound.seconds(), 20.0);
  EXPECT_LE(sound.seconds(), 30.0);
  expectSeamless(x);
  expectQuietEnds(x);  // played from the start at full volume, so no click there either
  // Near the seam the tune breathes, it does not drop out.
  EXPECT_GE(rmsOf(x, x.size() - samplesIn(1.0), x.size() - samplesIn(0.5)), 0.01);
  EXPECT_GE(rmsOf(x, samplesIn(0.5), samplesIn(1.0)), 0.01);
}

TEST(Music, BeginningPlaysOnceForTenToFifteenSeconds) {
  const Sound sound = findRecipe("Beginning")->render();
  EXPECT_FALSE(sound.loop);
  EXPECT_GE(sound.seconds(), 10.0);
  EXPECT_LE(sound.seconds(), 15.0);
}

TEST(SoundNames, EverySoundTheGamePlaysByNameExists) {
  for (const char* name :
       {"background", "Beginning", "AddLife", "Bonus", "Coin", "Fly", "Pencil1", "Pencil2"}) {
    EXPECT_NE(findRecipe(name), nullptr) << name;
  }
}

TEST(SoundNames, AreUnique) {
  const auto all = recipes();
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i].name, all[j].name);
  }
}

}  // namespace
}  // namespace tess::soundgen
