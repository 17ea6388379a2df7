// Every find says what it was: a heart, a thought, a keepsake and a picture piece each show a
// short line that goes by itself after two seconds, with no tap, and a later find replaces it.
#include <functional>
#include <string>

#include "CollectibleTestSupport.h"
#include "collectibles/FindAnnouncement.h"
#include "collectibles/Secret.h"
#include "core/Toast.h"
#include "platform/engine/Resources.h"
#include "platform/i18n/LocalisationService.h"

namespace tess::test {
namespace {

// Places something to find, taps it through the game's own click handlers and reads the toast from
// the game object, checking its English text and how long it stays. One parameterised sequence
// serves four kinds of find; the single tests cover the other languages, a second find, a picture
// slot and a stopped clock. A placed find gets an engine step before it is tapped. The language
// service is shared by the whole process, so each test starts and ends in English.
class FindToastTest : public CollectibleTest {
 protected:
  void SetUp() override {
    CollectibleTest::SetUp();
    LocalisationService::instance().ChangeLanguage("en");
  }
  void TearDown() override {
    LocalisationService::instance().ChangeLanguage("en");
    CollectibleTest::TearDown();
  }

  Toast* toast() { return Toast::shown(game->gameObject()); }

  // The handlers are tried in turn and the first that takes the tap ends the chain, so one call
  // fits whichever kind of find lies at the centre. False means that none of them took it.
  bool tapAtCentre() {
    const glm::vec3 touch = touchAt(0.0f, 0.0f);
    return game->HandleMonologClick(level, touch) || game->HandleHPBonusClick(level, touch) ||
           game->HandleSecretItemClick(level, touch);
  }
};

struct FindCase {
  const char* name;
  std::function<void(FindToastTest&)> place;
  const char* english;
};

// The cases' lambdas stand outside the class, so the inherited helpers are made public here for
// them. The lambdas receive a FindToastTest and cast it down, which is valid only because place()
// passes an EachFind.
class EachFind : public FindToastTest, public ::testing::WithParamInterface<FindCase> {
 public:
  void place() { GetParam().place(*this); }
  using FindToastTest::bonusSpot;
  using FindToastTest::secretItem;
};

TEST_P(EachFind, ShowsWhatWasFoundAndGoesWithoutATap) {
  place();
  engine().step();
  ASSERT_EQ(toast(), nullptr) << "nothing is announced before the find";
  ASSERT_TRUE(tapAtCentre());
  engine().step();
  ASSERT_NE(toast(), nullptr);
  EXPECT_EQ(toast()->text(), GetParam().english);

  runSeconds(1.5f);
  EXPECT_NE(toast(), nullptr) << "still readable a moment later";
  // 1.5 s and 0.6 s make 2.1 s since the tap, just past the two seconds.
  runSeconds(0.6f);
  EXPECT_EQ(toast(), nullptr) << "gone two seconds after the find, with no tap";
}

INSTANTIATE_TEST_SUITE_P(
    Finds, EachFind,
    ::testing::Values(
        FindCase{"Heart", [](FindToastTest& t) { static_cast<EachFind&>(t).bonusSpot<HPBonus>(3); },
                 "A heart: one more try for the day"},
        FindCase{"Thought",
                 [](FindToastTest& t) {
                   // The state at index 4 is set before the spot with the same number is placed,
                   // so the spot finds it from its first frame.
                   GlobalObject::Instance()->monologState[4] = 1;
                   static_cast<EachFind&>(t).bonusSpot<Monolog>(4);
                 },
                 "One of her thoughts: read it in the album"},
        FindCase{"Umbrella",
                 [](FindToastTest& t) {
                   static_cast<EachFind&>(t).secretItem(SecretItem::eType::Umbrella, 0);
                 },
                 "A keepsake: the umbrella"},
        FindCase{"Balloon",
                 [](FindToastTest& t) {
                   static_cast<EachFind&>(t).secretItem(SecretItem::eType::Bloon, 0);
                 },
                 "A keepsake: the balloon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindToastTest, EveryKeepsakeHasItsOwnLineInEveryLanguage) {
  for (const char* language : {"en", "zh-CN", "zh-TW"}) {
    LocalisationService::instance().ChangeLanguage(language);
    std::vector<std::string> lines;
    for (int kind = static_cast<int>(SecretItem::eType::Flower);
         kind <= static_cast<int>(SecretItem::eType::Watch); ++kind) {
      const std::string line = FindAnnouncement::keepsakeLine(static_cast<SecretItem::eType>(kind));
      EXPECT_EQ(line.find("Find."), std::string::npos) << language << ": " << line;
      EXPECT_FALSE(line.empty());
      // Comparing with the lines gathered so far covers every pair once. The list is new for each
      // language, so two languages may share a wording.
      for (const std::string& other : lines) EXPECT_NE(line, other) << language;
      lines.push_back(line);
    }
    EXPECT_TRUE(FindAnnouncement::keepsakeLine(SecretItem::eType::Unknown).empty());
  }
}

TEST_F(FindToastTest, ALaterFindReplacesTheLineAndShowsItsFullTime) {
  bonusSpot<HPBonus>(3, 0.0f, 0.0f);
  secretItem(SecretItem::eType::Watch, 0, 3.0f, 0.0f);
  engine().step();
  ASSERT_TRUE(game->HandleHPBonusClick(level, touchAt(0.0f, 0.0f)));
  runSeconds(1.5f);
  ASSERT_TRUE(game->HandleSecretItemClick(level, touchAt(3.0f, 0.0f)));
  engine().step();
  ASSERT_NE(toast(), nullptr);
  EXPECT_EQ(toast()->text(), "A keepsake: the watch");
  // By the end of this run 3 s have passed since the first find but only 1.5 s since the second,
  // so a timer left over from the first would already have removed the toast.
  runSeconds(1.5f);
  EXPECT_NE(toast(), nullptr) << "the second find's line keeps its own two seconds";
}

TEST_F(FindToastTest, APicturePieceIsAnnouncedWhenItsSlotShowsIt) {
  auto prefab = std::make_shared<Prefab>();
  prefab->root = std::make_shared<GameObject>("Piece");
  prefab->root->AddComponent<SpriteRenderer>();
  GameObject* o = make("Slot", level);
  o->SetActive(false);
  o->AddComponent<SpriteRenderer>();
  auto* slot = o->AddComponent<Secret>();
  // All four entries hold the same template, so the slot has something to show whichever of the
  // four pieces the shuffled order gives it.
  slot->prefabSecretList = {prefab, prefab, prefab, prefab};
  slot->currentSecretId = 1;
  o->SetActive(true);
  engine().step();
  ASSERT_NE(toast(), nullptr);
  EXPECT_EQ(toast()->text(), "A picture piece: remember it for later");
}

TEST_F(FindToastTest, TheLineCountsRealTimeSoAPauseDoesNotHoldItUp) {
  bonusSpot<HPBonus>(3);
  engine().step();
  ASSERT_TRUE(tapAtCentre());
  // With the scale at zero, scaled time stands still, so only a timer on real time can run out
  // during the next 2.1 s.
  Time::setTimeScale(0.0f);
  runSeconds(2.1f);
  Time::setTimeScale(1.0f);
  EXPECT_EQ(toast(), nullptr);
}

}  // namespace
}  // namespace tess::test
