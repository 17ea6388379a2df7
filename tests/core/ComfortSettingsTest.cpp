// The comfort settings: off on a fresh install, kept under the album's keys, read back at the
// next start-up into the interface's options, and a damaged value reads as off with one line.
#include "CoreTestSupport.h"
#include "core/ComfortSettings.h"
#include "core/Vibration.h"
#include "platform/engine/Time.h"
#include "platform/ui/ComfortOptions.h"
#include "support/Recorded.h"

namespace tess::test {
namespace {

// Follows the settings from the preference store to where they take effect: the interface's
// options, the game speed and the vibration events. The first game() call in a test stands for
// start-up, which loads the stored values and applies them, so anything start-up should see has to
// be stored before it. Calling load() directly checks how a stored value is read without a
// start-up.
class Comfort : public CoreTest {};

TEST_F(Comfort, AreOffOnAFreshInstallAndWriteNothingUntilChanged) {
  game();  // start-up applies what is stored
  EXPECT_EQ(ComfortSettings::applied(), ComfortSettings{});
  const ComfortOptions& options = ComfortOptions::current();
  EXPECT_FALSE(options.largerText || options.reducedMotion || options.strongHighlight);
  EXPECT_FLOAT_EQ(options.textScale(), 1.0f);
  // Start-up has applied the defaults by now, so a key found here would mean that applying also
  // writes.
  for (const char* key : {ComfortSettings::LARGER_TEXT_KEY, ComfortSettings::REDUCED_MOTION_KEY,
                          ComfortSettings::STRONG_HIGHLIGHT_KEY})
    EXPECT_FALSE(prefs().HasKey(key)) << key;
}

TEST_F(Comfort, AreStoredUnderTheAlbumsKeysInOneCommitAndComeBackAtStartUp) {
  ComfortSettings on;
  on.largerText = true;
  on.strongHighlight = true;
  const long commits = prefs().diskCommits();
  on.store(prefs());
  EXPECT_EQ(prefs().diskCommits(), commits + 1);
  const auto rows = storeRows(prefs().file());
  EXPECT_EQ(rows.at("Album LargerText"), "int 1");
  // The setting left off is written too, as 0, so after a store its row exists whatever its value.
  EXPECT_EQ(rows.at("Album ReducedMotion"), "int 0");
  EXPECT_EQ(rows.at("Album StrongHighlight"), "int 1");

  game();  // the next start-up
  EXPECT_EQ(ComfortSettings::applied(), on);
  EXPECT_FLOAT_EQ(ComfortOptions::current().textScale(), ComfortOptions::LARGER_TEXT_SCALE);
}

TEST_F(Comfort, ADamagedValueReadsAsOffWithOneLineNamingItsKey) {
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> write;
  };
  const Case cases[] = {
      {"a number out of range", [](PreferenceStore& s) { s.SetInt("Album ReducedMotion", 7); }},
      {"a text", [](PreferenceStore& s) { s.SetString("Album ReducedMotion", "yes"); }},
      {"a float", [](PreferenceStore& s) { s.SetFloat("Album ReducedMotion", 1.0f); }},
  };
  int lines = 0;
  for (const Case& c : cases) {
    c.write(prefs());
    prefs().SetInt("Album LargerText", 1);
    const ComfortSettings read = ComfortSettings::load(prefs());
    EXPECT_FALSE(read.reducedMotion) << c.what;
    EXPECT_TRUE(read.largerText) << c.what << ": the setting beside it still holds";
    // The log is not cleared between the cases, so the expected count grows with them: 1, 2, then
    // 3. Each load may add exactly one line for the damaged key.
    EXPECT_EQ(linesWith("\"Album ReducedMotion\"").size(), static_cast<std::size_t>(++lines))
        << c.what;
  }
}

TEST_F(Comfort, VibrationIsOnUntilTurnedOffAndComesBackAsStored) {
  EXPECT_TRUE(ComfortSettings::load(prefs()).vibration) << "a fresh install vibrates";
  ComfortSettings off;
  off.vibration = false;
  off.store(prefs());
  EXPECT_EQ(storeRows(prefs().file()).at("Album Vibration"), "int 0");
  game();  // the next start-up
  EXPECT_FALSE(ComfortOptions::current().vibration);
  // A damaged value keeps the default, which is on.
  prefs().SetString("Album Vibration", "no");
  // The row held 0 before the text replaced it, so true can only come from the default. A damaged
  // value falls back to the setting's own default, which is off for reduced motion but on here.
  EXPECT_TRUE(ComfortSettings::load(prefs()).vibration);
  EXPECT_EQ(linesWith("\"Album Vibration\"").size(), 1u);
}

TEST_F(Comfort, AWrongTapAndAFindVibrateOnlyWithTheSwitchOnAndWithoutReducedMotion) {
  struct Case {
    bool vibration;
    bool reducedMotion;
    bool buzzes;
  };
  const Case cases[] = {
      {true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
  // Start-up applies the stored settings, so it has to happen before the loop; later it would
  // overwrite what a case has just applied.
  game();
  for (const Case& c : cases) {
    ComfortSettings settings;
    settings.vibration = c.vibration;
    settings.reducedMotion = c.reducedMotion;
    settings.apply();
    // Events recorded by the case before would otherwise be counted again in this one.
    Trace::clearRecorded();
    Vibration::wrongTap();
    Vibration::find();
    const auto events = recordedEvents("vibrate");
    const std::string what = "vibration " + std::to_string(c.vibration) + ", reduced motion " +
                             std::to_string(c.reducedMotion);
    if (!c.buzzes) {
      EXPECT_TRUE(events.empty()) << what;
      continue;
    }
    // The count is asserted before the events are indexed, and two events also mean one buzz per
    // call. They come in the order of the calls.
    ASSERT_EQ(events.size(), 2u) << what;
    EXPECT_EQ(events[0]["why"], "wrong_tap");
    EXPECT_EQ(events[0]["ms"], Vibration::WRONG_TAP_MS);
    EXPECT_EQ(events[1]["why"], "find");
    EXPECT_EQ(events[1]["ms"], Vibration::FIND_MS);
  }
}

TEST_F(Comfort, TheGameSpeedStepsThroughItsThreeSpeedsAndADamagedOneIsFullSpeed) {
  EXPECT_EQ(ComfortSettings::nextGameSpeed(100), 85);
  EXPECT_EQ(ComfortSettings::nextGameSpeed(85), 70);
  EXPECT_EQ(ComfortSettings::nextGameSpeed(70), 100);
  EXPECT_EQ(ComfortSettings::nextGameSpeed(42), 100) << "an unknown speed goes back to full";

  ComfortSettings slow;
  slow.gameSpeedPercent = 70;
  slow.store(prefs());
  EXPECT_EQ(storeRows(prefs().file()).at("Album GameSpeed"), "int 70");
  game();  // the next start-up
  // The setting is a whole percentage and the engine's speed a factor: 70 becomes 0.7.
  EXPECT_FLOAT_EQ(Time::gameSpeed(), 0.7f);
  EXPECT_EQ(ComfortSettings::applied().gameSpeedPercent, 70);

  int lines = 0;
  for (const auto& write : std::vector<std::function<void(PreferenceStore&)>>{
           [](PreferenceStore& st) { st.SetInt("Album GameSpeed", 50); },
           [](PreferenceStore& st) { st.SetString("Album GameSpeed", "slow"); }}) {
    write(prefs());
    EXPECT_EQ(ComfortSettings::load(prefs()).gameSpeedPercent, 100);
    EXPECT_EQ(linesWith("\"Album GameSpeed\"").size(), static_cast<std::size_t>(++lines));
  }
  // The game speed is shared by the whole process and start-up set it to 0.7 above, so the
  // defaults are applied to bring it back to 1 for the tests that follow.
  ComfortSettings{}.apply();
  EXPECT_FLOAT_EQ(Time::gameSpeed(), 1.0f);
}

}  // namespace
}  // namespace tess::test
