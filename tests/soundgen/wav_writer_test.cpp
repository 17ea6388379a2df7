// The WAV writer: a canonical 16-bit mono PCM header whose sizes match the samples, and samples
// that read back as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "soundgen/synth.h"
#include "soundgen_testing.h"
#include "support/TempFolder.h"

namespace tess::soundgen {
namespace {

using testing::readWav;

TEST(WavWriter, HeaderDescribesSixteenBitMonoPcmOfTheRightSize) {
  Sound sound;
  sound.samples.assign(1001, 0.25f);  // odd, so a size off by one sample shows
  const auto bytes = encodeWav(sound);
  const auto wav = readWav(bytes);

  // With 1001 samples this is 44 + 2002 = 2046 bytes, so the RIFF size below, which leaves out its
  // own tag and size field, must be 2038.
  ASSERT_EQ(bytes.size(), 44u + 2u * 1001u);
  EXPECT_EQ(wav.riff, "RIFF");
  EXPECT_EQ(wav.riffSize, bytes.size() - 8);
  EXPECT_EQ(wav.wave, "WAVE");
  EXPECT_EQ(wav.fmt, "fmt ");
  EXPECT_EQ(wav.fmtSize, 16u);
  EXPECT_EQ(wav.format, 1u);
  EXPECT_EQ(wav.channels, 1u);
  EXPECT_EQ(wav.sampleRate, static_cast<std::uint32_t>(kSampleRate));
  EXPECT_EQ(wav.byteRate, static_cast<std::uint32_t>(kSampleRate) * 2u);
  EXPECT_EQ(wav.blockAlign, 2u);
  EXPECT_EQ(wav.bitsPerSample, 16u);
  EXPECT_EQ(wav.data, "data");
  EXPECT_EQ(wav.dataSize, 2u * 1001u);
}

TEST(WavWriter, SamplesRoundTripWithinOneStep) {
  Sound sound;
  sound.samples = {0.0f, 0.5f, -0.5f, 0.999f, -0.999f, 1.0f / 3.0f, -0.001f, 0.0001f};
  const auto wav = readWav(encodeWav(sound));
  // The loop indexes both lists by the same position, so a length mismatch has to stop the test
  // here.
  ASSERT_EQ(wav.samples.size(), sound.samples.size());
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    // Full scale is 32767, so 0.5 maps to 16383.5, which no 16-bit sample can hold; a tolerance of
    // one step accepts either neighbour.
    EXPECT_NEAR(wav.samples[i] / 32767.0, sound.samples[i], 1.0 / 32767.0) << "sample " << i;
  }
}

TEST(WavWriter, OutOfRangeSamplesClampInsteadOfWrapping) {
  Sound sound;
  sound.samples = {1.5f, -2.0f};
  const auto wav = readWav(encodeWav(sound));
  ASSERT_EQ(wav.samples.size(), 2u);
  // Unclamped, 1.5 would scale to about 49150, past the 16-bit range, and wrap to a negative
  // sample.
  EXPECT_EQ(wav.samples[0], 32767);
  // The negative limit mirrors the positive one, so -32768 is not the expected value even though
  // the type can hold it.
  EXPECT_EQ(wav.samples[1], -32767);
}

TEST(WavWriter, WritesTheEncodedBytesAndReportsAFolderThatIsNotThere) {
  const tess::test::TempFolder scratch("soundgen");
  const auto& dir = scratch.path();
  Sound sound;
  sound.samples = {0.1f, -0.2f, 0.3f};
  const auto path = dir / "three.wav";
  ASSERT_TRUE(writeWav(path, sound));
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, encodeWav(sound));
  // The parent folder does not exist and writeWav is expected to return false rather than create
  // it.
  EXPECT_FALSE(writeWav(dir / "no such folder" / "x.wav", sound));
}

}  // namespace
}  // namespace tess::soundgen
