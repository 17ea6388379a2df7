// The synthesizer's building blocks: the envelope's shape, noise loudness across filter cutoffs,
// a looping track wrapping its events round, and the peak cap of a finished sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "soundgen/synth.h"

namespace tess::soundgen {
namespace {

double peakOf(const Sound& sound) {
  double peak = 0.0;
  for (float s : sound.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double rmsOf(const Sound& sound, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += sound.samples[i] * sound.samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

Tone longTone(double start, double hold) {
  Tone t;
  t.start = start;
  t.hold = hold;
  t.hz = 440.0;
  t.gain = 0.5;
  t.env.attack = 0.01;
  t.env.release = 0.01;
  return t;
}

TEST(Envelope, RisesDecaysToSustainAndReleasesToSilence) {
  Envelope env;
  env.attack = 0.1;
  env.decay = 0.05;
  env.sustain = 0.4;
  env.release = 0.2;
  const double hold = 1.0;
  EXPECT_DOUBLE_EQ(env.level(0.0, hold), 0.0);
  EXPECT_NEAR(env.level(0.05, hold), 0.5, 1e-9);  // half way up the raised cosine
  EXPECT_NEAR(env.level(0.1, hold), 1.0, 1e-9);
  EXPECT_NEAR(env.level(0.9, hold), 0.4, 1e-3);  // settled at sustain
  EXPECT_NEAR(env.level(1.1, hold), 0.2, 1e-3);  // half way down the release
  EXPECT_DOUBLE_EQ(env.level(1.2, hold), 0.0);
  EXPECT_DOUBLE_EQ(env.level(5.0, hold), 0.0);
}

TEST(Hiss, KeepsAboutTheSameLoudnessWhateverTheCutoff) {
  // Noise in the first second, a reference tone in the second: finishing scales both alike, so
  // their ratio shows the noise's own level.
  const auto noiseToTone = [](double lowHz) {
    Track track(2.0, false);
    Hiss h;
    h.hold = 0.9;
    h.gain = 0.5;
    h.lowHz = lowHz;
    track.add(h);
    track.add(longTone(1.0, 0.9));
    const Sound s = track.finish(-6.0);
    const auto second = static_cast<std::size_t>(kSampleRate);
    return rmsOf(s, second / 10, second * 8 / 10) / rmsOf(s, second * 11 / 10, second * 18 / 10);
  };
  const double dark = noiseToTone(200.0);
  const double bright = noiseToTone(5000.0);
  EXPECT_GT(dark / bright, 0.67);
  EXPECT_LT(dark / bright, 1.5);
}

TEST(Track, LoopWrapsAnEventPastItsEndBackToItsStart) {
  for (bool loop : {true, false}) {
    Track track(1.0, loop);
    track.add(longTone(0.9, 0.3));  // runs 0.21 s past the end
    const Sound sound = track.finish(-6.0);
    const auto head = static_cast<std::size_t>(0.1 * kSampleRate);
    const double level = rmsOf(sound, 0, head);
    if (loop) {
      EXPECT_GT(level, 0.1) << "the tail should sound at the start of a loop";
    } else {
      EXPECT_EQ(level, 0.0) << "a one-shot drops what runs past its end";
    }
  }
}

TEST(Track, FinishNeverGoesAboveThePeakLimit) {
  Track track(0.5, false);
  Tone loud = longTone(0.0, 0.4);
  loud.gain = 5.0;
  track.add(loud);
  const Sound sound = track.finish(0.0);  // asks for full scale
  EXPECT_LE(peakOf(sound), std::pow(10.0, kPeakLimitDb / 20.0));
  EXPECT_GT(peakOf(sound), std::pow(10.0, (kPeakLimitDb - 1.0) / 20.0));
}

TEST(Track, OneShotCutOffByItsLengthStillEndsInSilence) {
  Track track(0.5, false);
  track.add(longTone(0.0, 2.0));  // still at full level when the track ends
  const Sound sound = track.finish(-6.0);
  EXPECT_EQ(sound.samples.front(), 0.0f);
  EXPECT_NEAR(sound.samples.back(), 0.0f, 1e-4);
}

}  // namespace
}  // namespace tess::soundgen
