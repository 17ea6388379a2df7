// The achievement list: one row per achievement under the scrolling content, in display order and
// ROW_HEIGHT units apart; a row at 0 shows the secret look, a graded row its icon, name,
// description, bar and percentage; "Clear" wipes every achievement and the rows follow at once.
#include <string>

#include "core/GlobalObject.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Achievement.h"
#include "screens/AchievementItem.h"
#include "screens/AchievementManager.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

// Builds a small list screen in code. Canvas holds an empty Content and an inactive template row,
// and one engine step lets the Achievement component fill Content with copies of that row. The
// tests then read the rows through row() and never look at the template.
class AchievementListTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    // The tests compare with literal English texts such as "Balloons", so the language is fixed
    // before any row is drawn.
    GlobalObject::Instance()->debugLanguage = SystemLanguage::English;
    // Written after Instance(), whose start-up has already loaded zeros. The rows can show 45 and
    // 100 only if the list reads the store again when it is built.
    prefs().SetInt("ACH_BALLOON", 45);  // row 0
    prefs().SetInt("ACH_NOHINT", 100);  // row 28

    GameObject* screen = make("Canvas");
    content = make("Content", screen);
    content->AddComponent<RectTransform>();
    GameObject* row = make("Row", screen);
    auto* item = row->AddComponent<AchievementItem>();
    item->icon = make("Icon", row)->AddComponent<Image>()->handle<Image>();
    item->title = make("Title", row)->AddComponent<Text>()->handle<Text>();
    item->title_smaller = make("TitleSmaller", row)->AddComponent<Text>()->handle<Text>();
    item->desc = make("Desc", row)->AddComponent<Text>()->handle<Text>();
    item->percentage = make("Percentage", row)->AddComponent<Text>()->handle<Text>();
    GameObject* bar = make("Bar", row);
    // A height scale other than 1 lets the tests see that drawing the bar changes x alone: 45 %
    // gives (0.45, 2, 1).
    bar->transform().setLocalScale({1.0f, 2.0f, 1.0f});
    item->progress = bar->AddComponent<Image>()->handle<Image>();
    // The template is switched off, yet the rows are expected to be active, so the list has to
    // activate its copies.
    row->SetActive(false);

    list = screen->AddComponent<Achievement>();
    list->content = content->handle();
    list->item = item->handle<AchievementItem>();
    // The rows exist only after this step, so everything the list needs must be assigned above it.
    engine().step();
  }

  AchievementItem& row(int i) { return *list->rows().at(static_cast<size_t>(i)).get(); }

  // Zero per cent squeezes the bar to x = 0 and keeps y at 2, so the bar can grow again later from
  // the same height.
  void expectSecretLook(AchievementItem& r) {
    EXPECT_EQ(r.icon->spriteName, "Achievement/ACH_SECRET");
    EXPECT_EQ(r.title->text, tr("Achievement.Unlocked"));
    EXPECT_EQ(r.title_smaller->text, "");
    EXPECT_EQ(r.desc->text, tr("Achievement.Secret"));
    EXPECT_EQ(r.progress->transform().localScale(), glm::vec3(0.0f, 2.0f, 1.0f));
    EXPECT_EQ(r.percentage->text, "0%");
  }

  GameObject* content = nullptr;
  Achievement* list = nullptr;
};

TEST_F(AchievementListTest, OneRowPerAchievementInDisplayOrder) {
  ASSERT_EQ(list->rows().size(), 32u);
  // The content must be as tall as all 32 rows together, otherwise the last ones could not be
  // scrolled to.
  EXPECT_EQ(content->GetComponent<RectTransform>()->sizeDelta,
            glm::vec2(1024.0f, 32.0f * Achievement::ROW_HEIGHT));
  const AchievementManager& manager = AchievementManager::current();
  for (int i = 0; i < 32; ++i) {
    GameObject& o = row(i).gameObject();
    EXPECT_EQ(o.parent(), content) << i;
    EXPECT_TRUE(o.activeInHierarchy()) << i;
    // Up is positive, so rows go down in negative steps: row 0 at 0, row 1 at -ROW_HEIGHT, row 2
    // at twice that.
    EXPECT_EQ(o.transform().localPosition(),
              glm::vec3(0.0f, -Achievement::ROW_HEIGHT * static_cast<float>(i), 0.0f))
        << i;
    EXPECT_EQ(row(i).data.type, manager.GetAchievement(i).type) << i;
  }
}

TEST_F(AchievementListTest, AGradedRowShowsItsIconTextsBarAndPercentage) {
  AchievementItem& balloon = row(0);
  EXPECT_EQ(balloon.icon->spriteName, "Achievement/ACH_BALLOON");
  EXPECT_EQ(balloon.title->text, "Balloons");
  EXPECT_EQ(balloon.title_smaller->text, "Balloons");
  EXPECT_EQ(balloon.desc->text,
            AchievementManager::current().GetDesc(AchievementType::ACH_BALLOON));
  EXPECT_FALSE(balloon.desc->text.empty());
  EXPECT_NEAR(balloon.progress->transform().localScale().x, 0.45f, 1e-6);
  EXPECT_FLOAT_EQ(balloon.progress->transform().localScale().y, 2.0f);
  EXPECT_EQ(balloon.percentage->text, "45%");
  EXPECT_EQ(row(28).percentage->text, "100%");
  EXPECT_FLOAT_EQ(row(28).progress->transform().localScale().x, 1.0f);
}

// A filled bar picture shows its share instead, keeping its size, so its rounded start stays
// inside the track's at any value.
TEST_F(AchievementListTest, AFilledBarShowsItsShareWithoutBeingScaled) {
  AchievementItem& balloon = row(0);
  // The row was already drawn once as a scaled bar, so UpdateUI has to be called by hand after the
  // type changes.
  balloon.progress->imageType = ImageType::Filled;
  balloon.UpdateUI();
  EXPECT_NEAR(balloon.progress->fillAmount, 0.45f, 1e-6);
  // 0.45 is left over from that first drawing. A filled bar that was scaled as well would show its
  // share twice.
  EXPECT_EQ(balloon.progress->transform().localScale(), glm::vec3(0.45f, 2.0f, 1.0f))
      << "the scale is left as it was";
  // Changed in the row's data and not in the store, which still holds 45: UpdateUI draws from what
  // the row holds.
  balloon.data.achieved = 0;
  balloon.UpdateUI();
  EXPECT_FLOAT_EQ(balloon.progress->fillAmount, 0.0f);
}

TEST_F(AchievementListTest, ARowAtZeroShowsTheSecretLook) {
  expectSecretLook(row(1));
}

TEST_F(AchievementListTest, ClearTurnsEveryRowSecretAtOnce) {
  // No engine step follows the click, so the rows must be redrawn inside the call itself.
  list->OnClearClicked();
  for (int i = 0; i < 32; ++i) expectSecretLook(row(i));
  EXPECT_EQ(prefs().GetInt("ACH_BALLOON"), 0);
  EXPECT_EQ(prefs().GetInt("ACH_NOHINT"), 0);
}

}  // namespace
}  // namespace tess::test

namespace tess::test {
namespace {

class AchievementListLayoutTest : public FreshGameTest {};

// Here the template has a RectTransform, so the place of a row is read from anchoredPosition
// instead of the local position.
TEST_F(AchievementListLayoutTest, RowsWithRectanglesStandOneBelowTheOtherOnScreen) {
  GameObject* screen = make("Canvas");
  GameObject* content = make("Content", screen);
  content->AddComponent<RectTransform>();
  GameObject* row = make("Row", screen);
  row->AddComponent<RectTransform>();
  // Icon, texts and bar stay unassigned, because this test is about the placement of the rows
  // only.
  auto* item = row->AddComponent<AchievementItem>();
  row->SetActive(false);
  auto* list = screen->AddComponent<Achievement>();
  list->content = content->handle();
  list->item = item->handle<AchievementItem>();
  engine().step();
  ASSERT_EQ(list->rows().size(), 32u);
  for (int i = 0; i < 32; ++i) {
    auto* rect = list->rows()[static_cast<size_t>(i)]->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition,
              glm::vec2(0.0f, -Achievement::ROW_HEIGHT * static_cast<float>(i)))
        << i;
  }
}

}  // namespace
}  // namespace tess::test
