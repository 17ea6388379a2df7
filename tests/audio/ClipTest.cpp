// Sound clips: found by path in the assets or the generated folder, their length read from the
// file (a plain WAV's header only, the bytes read again when played), a missing or damaged file
// is none, and the sound-source template loads.
#include "AudioTestSupport.h"

#include "platform/engine/Instantiate.h"

namespace tess::test {
namespace {

// The clip in the generated folder has its own rate, 22050, so the frequency check also shows that
// it was read from its own header: 0.5 s there is 11025 frames, where the two asset clips count
// 8000 and 2000.
TEST_F(AudioTest, ClipsLoadFromAssetsAndGeneratedFolders) {
  struct Case {
    const char* path;
    float length;
    int frequency;
  };
  for (const Case& c : {Case{"Audio/One", 1.0f, 8000}, Case{"Audio/Short", 0.25f, 8000},
                        Case{"Audio/Made", 0.5f, 22050}}) {
    auto clip = Resources::Load<AudioClip>(c.path);
    ASSERT_NE(clip, nullptr) << c.path;
    // The tolerance is smaller than one frame at 8000 Hz (0.000125 s), so for those clips a length
    // that is off by a single frame fails.
    EXPECT_NEAR(clip->length, c.length, 1e-4) << c.path;
    EXPECT_EQ(clip->frequency, c.frequency) << c.path;
    EXPECT_EQ(clip->channels, 1) << c.path;
    EXPECT_EQ(clip->resourcePath, c.path);
  }
}

TEST_F(AudioTest, MissingOrDamagedClipIsNone) {
  // The RIFF and WAVE tags are right, but only a bare chunk name follows: no chunk size, no format
  // and no data. The text file below fails earlier, at the first tag.
  writeFile(root_ / "assets/resources/Audio/Broken.wav",
            {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
  writeFile(root_ / "assets/resources/Audio/Text.wav", {'h', 'e', 'l', 'l', 'o'});
  EXPECT_EQ(AudioClip::Load("Audio/Nothing"), nullptr);
  EXPECT_EQ(AudioClip::Load("Audio/Broken"), nullptr);
  EXPECT_EQ(AudioClip::Load("Audio/Text"), nullptr);
  EXPECT_EQ(AudioClip::Load("../Audio/One"), nullptr);
}

TEST_F(AudioTest, SoundNamedWithAFileExtensionIsFoundWithoutIt) {
  struct Case {
    const char* given;
    const char* resource;
  };
  // Only a sound file's extension is dropped. The ".2" of "v1.2" belongs to the name and stays,
  // and ".mp3" alone is kept whole, since cutting it would leave an empty name.
  for (const Case& c :
       {Case{"Audio/background.mp3", "Audio/background"}, Case{"Audio/One.wav", "Audio/One"},
        Case{"Audio/x.ogg", "Audio/x"}, Case{"Audio/Fly", "Audio/Fly"},
        Case{"Audio/v1.2", "Audio/v1.2"}, Case{".mp3", ".mp3"}}) {
    EXPECT_EQ(AudioClip::resourcePathOf(c.given), c.resource) << c.given;
  }
  // The file on disk is One.wav, so the extension asked for need not match the real one.
  auto clip = AudioClip::Load("Audio/One.mp3");
  ASSERT_NE(clip, nullptr);
  // This compares pointers, so both spellings must give the same cached clip, not two equal ones.
  EXPECT_EQ(clip, Resources::Load<AudioClip>("Audio/One"));
}

// A two-page Ogg Vorbis stream: the identification header, then a last page at 16000 samples.
std::vector<uint8_t> oggBytes(uint32_t rate, uint64_t lastGranule) {
  std::vector<uint8_t> b;
  // Appends one Ogg page holding one packet. The 64-bit granule position goes out as two 32-bit
  // halves, low half first, because putLE takes 32 bits.
  auto page = [&](uint8_t type, uint64_t granule, const std::vector<uint8_t>& packet) {
    for (char c : std::string("OggS")) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
    b.push_back(type);
    putLE(b, static_cast<uint32_t>(granule), 4);
    putLE(b, static_cast<uint32_t>(granule >> 32), 4);
    putLE(b, 77, 4);  // serial
    putLE(b, 0, 4);   // sequence
    putLE(b, 0, 4);   // checksum (not checked when describing)
    // One segment, whose length is the next byte. A packet must stay under 255 bytes, as 255 would
    // mean that it goes on in another segment; those used here have 30 and 20.
    b.push_back(1);
    b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
  };
  // Packet type 1, the codec name, a four-byte version of zero, then two channels.
  std::vector<uint8_t> ident{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
  putLE(ident, rate, 4);
  // Pads to the 30 bytes of a Vorbis identification header; the bitrates and the fields after them
  // stay zero.
  ident.resize(30, 0);
  page(2, 0, ident);
  // A middle page at 4000 samples: a length taken from it would be 0.5 s at 8000 Hz, not the 2 s
  // of the last page.
  page(0, 4000, std::vector<uint8_t>(20, 0));
  page(4, lastGranule, std::vector<uint8_t>(20, 0));
  return b;
}

TEST_F(AudioTest, OggClipLengthComesFromItsLastPage) {
  writeFile(root_ / "assets/resources/Audio/Tune.ogg", oggBytes(8000, 16000));
  auto clip = AudioClip::Load("Audio/Tune");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frequency, 8000);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_NEAR(clip->length, 2.0f, 1e-5);
}

TEST_F(AudioTest, SoundSourceTemplateGivesTwoQuietSources) {
  // The template is in the real assets folder, so the fixture's temporary one is set aside until
  // it has been loaded.
  Paths::setAssetsDir(TESS_ASSETS_DIR);
  auto prefab = Resources::Load<Prefab>("Audio/prefabAudioSource");
  ASSERT_NE(prefab, nullptr);
  GameObject* music = Instantiate(*prefab).get();
  GameObject* effects = Instantiate(*prefab).get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(effects, nullptr);
  auto* a = music->GetComponent<AudioSource>();
  auto* b = effects->GetComponent<AudioSource>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->playOnAwake);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->clip, nullptr);
  Paths::setAssetsDir(root_ / "assets");
  // Only the first source gets a clip and plays, so the second staying quiet shows that the two
  // copies share no state. Six frames are 0.1 s, well inside the 1 s clip.
  a->clip = AudioClip::Load("Audio/One");
  a->Play();
  frames(6);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
}

// A WAV of `frames` silent sample frames in any layout: the format tag, channels, bits, chunks
// before the data (`before`), and a data chunk that may claim more bytes than follow it.
std::vector<uint8_t> layoutWav(uint32_t tag, int channels, int bits, uint32_t frames,
                               const std::vector<uint8_t>& before = {}, uint32_t claimed = 0) {
  // Bytes in one sample frame: 16-bit stereo gives 2 * 16 / 8 = 4.
  const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
  const uint32_t dataBytes = frames * block;
  std::vector<uint8_t> w;
  auto text = [&w](const char* t) {
    for (const char* c = t; *c != 0; ++c) w.push_back(static_cast<uint8_t>(*c));
  };
  text("RIFF");
  putLE(w, 0, 4);  // patched below
  text("WAVE");
  w.insert(w.end(), before.begin(), before.end());
  text("fmt ");
  putLE(w, 16, 4);
  putLE(w, tag, 2);
  putLE(w, static_cast<uint32_t>(channels), 2);
  putLE(w, 8000, 4);
  putLE(w, 8000 * block, 4);
  putLE(w, block, 2);
  putLE(w, static_cast<uint32_t>(bits), 2);
  text("data");
  putLE(w, claimed != 0 ? claimed : dataBytes, 4);
  // 8-bit PCM is unsigned, so its silence is the midpoint 0x80; the other layouts are silent at
  // zero.
  w.resize(w.size() + dataBytes, tag == 1 && bits == 8 ? 0x80 : 0);
  // The RIFF size leaves out its own tag and size field, 8 bytes. It counts the bytes really
  // written, even when the data chunk claims more.
  const uint32_t riff = static_cast<uint32_t>(w.size() - 8);
  for (int i = 0; i < 4; ++i) w[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return w;
}

TEST_F(AudioTest, AClipFromAFileKeepsNoBytesAndHasTheLengthSdlReads) {
  // An odd-sized chunk (padded to even) before the format, and one too large for the header.
  std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  std::vector<uint8_t> junk = {'j', 'u', 'n', 'k'};
  // With the 12 bytes of RIFF header and this chunk's own 8, the format chunk starts only at byte
  // 6020.
  putLE(junk, 6000, 4);
  junk.resize(junk.size() + 6000, 0);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    float length;
  };
  // Each length is frames / 8000. "Truncated" claims 100000 data bytes, which would be 6.25 s, but
  // 4000 follow, so its length is 2000 / 8000 = 0.25 s.
  const Case cases[] = {
      {"Pcm8", layoutWav(1, 1, 8, 4000), 0.5f},
      {"Pcm16Stereo", layoutWav(1, 2, 16, 8000), 1.0f},
      {"Pcm24", layoutWav(1, 1, 24, 2000), 0.25f},
      {"Float", layoutWav(3, 2, 32, 4000), 0.5f},
      {"ListFirst", layoutWav(1, 1, 16, 6000, list), 0.75f},
      {"Truncated", layoutWav(1, 1, 16, 2000, {}, 100000), 0.25f},
      {"LongHeader", layoutWav(1, 1, 16, 4000, junk), 0.5f},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file =
        root_ / "assets/resources/Audio" / (std::string(c.name) + ".wav");
    writeFile(file, c.bytes);
    auto clip = AudioClip::Load(std::string("Audio/") + c.name);
    // The same bytes given directly serve as the reference that the clip loaded from the file must
    // agree with.
    auto fromSdl = AudioClip::fromBytes(c.bytes, c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    ASSERT_NE(fromSdl, nullptr) << c.name;
    EXPECT_NEAR(clip->length, c.length, 1e-4) << c.name;
    EXPECT_EQ(clip->samples, fromSdl->samples) << c.name;
    EXPECT_EQ(clip->frequency, fromSdl->frequency) << c.name;
    EXPECT_EQ(clip->channels, fromSdl->channels) << c.name;
    EXPECT_TRUE(clip->encoded.empty()) << c.name;
    EXPECT_EQ(clip->file, file) << c.name;
    // The bytes come back from the file when the clip is played.
    std::vector<uint8_t> scratch;
    std::string error;
    const std::vector<uint8_t>* bytes = clip->encodedBytes(scratch, error);
    ASSERT_NE(bytes, nullptr) << c.name << ": " << error;
    EXPECT_EQ(*bytes, c.bytes) << c.name;
  }
}

TEST_F(AudioTest, AClipWhoseFileIsGoneSaysSoWhenItsBytesAreWanted) {
  auto clip = AudioClip::Load("Audio/Short");
  ASSERT_NE(clip, nullptr);
  // The clip was loaded first and stays valid; only the later read of its bytes can fail, and the
  // error must name the file.
  std::filesystem::remove(root_ / "assets/resources/Audio/Short.wav");
  std::vector<uint8_t> scratch;
  std::string error;
  EXPECT_EQ(clip->encodedBytes(scratch, error), nullptr);
  EXPECT_NE(error.find("Short.wav"), std::string::npos) << error;
}

TEST_F(AudioTest, TheGamesGeneratedSoundsLoad) {
  // Back to the generated folder saved in SetUp, so this test needs the game's sounds to be there
  // already.
  Paths::setGeneratedDir(savedGenerated_);
  for (const char* name :
       {"background", "Beginning", "AddLife", "Bonus", "Coin", "Fly", "Pencil1", "Pencil2"}) {
    auto clip = AudioClip::Load(std::string("Audio/") + name);
    ASSERT_NE(clip, nullptr) << name;
    // A lower bound only, so a sound may change its length without breaking the test, but not
    // become almost empty.
    EXPECT_GT(clip->length, 0.05f) << name;
  }
}

}  // namespace
}  // namespace tess::test
