// The chapter after the office played end to end, from "Work0" to the story text of row 15: the
// drawing of two people, the pick of the one it showed, the boy brought over, the two snuggled up
// and his hand taken. Once with the right pick (the tutorial's first pick ends the tutorial); once
// with a wrong pick, the hint, the drawing shown again and a continue that replays the pick; and
// once with a wrong pick and a continue without the hint, which goes back to the drawing with the
// tutorial on and keeps the drawn variant. The scripts pick as a player who remembers the drawing:
// they read the variant the drawing level stored.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"

namespace tess::wholerun {
namespace {

using Rows = std::vector<std::pair<int, std::string>>;

Rows decided(const GameRun& run, const std::string& event) {
  Rows rows;
  for (const auto& e : run.events(event)) rows.emplace_back(e["row"], e["scene"]);
  return rows;
}

// The scenes loaded from the run's start, "Text" included.
std::vector<std::string> scenes(const GameRun& run) {
  return run.scenesLoaded();
}

// The figure the drawing showed: the girl for variant 0, the boy for 1.
std::string figureOf(int variant) {
  return variant == 0 ? "SceneDrag0/Easel/Girl" : "SceneDrag0/Easel/Boy";
}

// The object the n-th touch in the n-th load of the pick level landed on.
std::string touchedIn(const GameRun& run, int load) {
  const auto touches = run.eventsInScene("SceneDrag0", load, "touch");
  return touches.empty() ? "" : touches.front().value("hit", "");
}

int drawnVariant(const GameRun& run) {
  const auto drawings = run.events("drawing");
  return drawings.empty() ? -1 : drawings.front()["variant"].get<int>();
}

// The save before the story text names row 15, the text of the drawn two.
void expectStoryTextOfRow15(const GameRun& run) {
  const auto saves = run.events("save");
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves.back()["row"], 15);
  EXPECT_EQ(scenes(run).back(), "Text");
}

TEST(DragChapterRun, TheRightPickLeadsThroughTheChapterToItsStoryText) {
  GameRun run("DragChapterWon");
  const int status = run.run("drag_chapter_won.script", "Work0");
  ASSERT_EQ(status, 0) << describe(run, status);
  EXPECT_EQ(scenes(run), (std::vector<std::string>{"Work0", "DrawDrag", "SceneDrag0", "SceneDrag1",
                                                   "SceneSnuggle", "Grasp", "Text"}));
  EXPECT_EQ(decided(run, "level_won"), (Rows{{9, "Work0"},
                                             {11, "SceneDrag0"},
                                             {12, "SceneDrag1"},
                                             {13, "SceneSnuggle"},
                                             {14, "Grasp"}}));
  EXPECT_TRUE(run.events("level_lost").empty());
  EXPECT_TRUE(run.events("game_over").empty());
  const int variant = drawnVariant(run);
  ASSERT_GE(variant, 0);
  EXPECT_EQ(touchedIn(run, 0), figureOf(variant));
  // The tutorial's first right pick sounds like a heart but gives none.
  const auto effects = run.eventsInScene("SceneDrag0", 0, "effect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]["name"], "AddLife");
  EXPECT_EQ(run.storedInt("GD hp"), 3);
  EXPECT_TRUE(run.eventsInScene("SceneDrag0", 0, "wrong_tap").empty());
  expectStoryTextOfRow15(run);
}

TEST(DragChapterRun, AWrongPickThenTheHintShowsTheDrawingAgainAndTheContinueReplaysThePick) {
  GameRun run("DragChapterHint");
  const int status = run.run("drag_chapter_hint.script", "Work0");
  ASSERT_EQ(status, 0) << describe(run, status);
  EXPECT_EQ(scenes(run),
            (std::vector<std::string>{"Work0", "DrawDrag", "SceneDrag0", "GameOver", "Hint",
                                      "HintSceneDrag0", "GameOver", "SceneDrag0", "SceneDrag1",
                                      "SceneSnuggle", "Grasp", "Text"}));
  EXPECT_EQ(decided(run, "level_lost"), (Rows{{11, "SceneDrag0"}}));
  const int variant = drawnVariant(run);
  ASSERT_GE(variant, 0);
  EXPECT_NE(touchedIn(run, 0), figureOf(variant)) << "the first pick was the other figure";
  EXPECT_EQ(touchedIn(run, 1), figureOf(variant));

  // The wrong pick costs a heart; coming back from the hint does not.
  const auto overs = run.events("game_over");
  ASSERT_EQ(overs.size(), 2u);
  EXPECT_EQ(overs[0]["type"], 0);
  EXPECT_EQ(overs[0]["hp"], 2);
  EXPECT_EQ(overs[1]["type"], 0);
  EXPECT_EQ(overs[1]["hp"], 2);
  const auto hints = run.events("hint");
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]["row"], 11);
  // After the hint the continue replays the pick itself, not the drawing, which was drawn once.
  EXPECT_EQ(run.events("drawing").size(), 1u);
  EXPECT_EQ(decided(run, "level_won"), (Rows{{9, "Work0"},
                                             {11, "SceneDrag0"},
                                             {12, "SceneDrag1"},
                                             {13, "SceneSnuggle"},
                                             {14, "Grasp"}}));
  EXPECT_EQ(run.storedInt("GD hp"), 2);
  expectStoryTextOfRow15(run);
}

TEST(DragChapterRun, AWrongPickThenAContinueGoesBackToTheDrawingWithTheTutorialOn) {
  GameRun run("DragChapterContinue");
  // A player who has seen the introduction once: the tutorial is off when the chapter starts.
  ASSERT_EQ(run.run("introduction_seen.script"), 0);
  const int status = run.run("drag_chapter_continue.script", "Work0");
  ASSERT_EQ(status, 0) << describe(run, status);
  EXPECT_EQ(scenes(run), (std::vector<std::string>{"Work0", "DrawDrag", "SceneDrag0", "GameOver",
                                                   "DrawDrag", "SceneDrag0", "SceneDrag1",
                                                   "SceneSnuggle", "Grasp", "Text"}));
  EXPECT_EQ(decided(run, "level_lost"), (Rows{{11, "SceneDrag0"}}));
  EXPECT_TRUE(run.events("hint").empty());

  // The drawing is shown again with the variant of this run, not drawn anew.
  const auto drawings = run.events("drawing");
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_TRUE(drawings[0]["drawn"].get<bool>());
  EXPECT_FALSE(drawings[1]["drawn"].get<bool>());
  EXPECT_EQ(drawings[1]["variant"], drawings[0]["variant"]);
  const auto saves = run.eventsInScene("GameOver", 0, "save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["row"], 10) << "the continue loads the drawing's row";

  // The tutorial, switched on by the continue, sounds on the right pick.
  EXPECT_TRUE(run.eventsInScene("SceneDrag0", 0, "effect").empty());
  const auto effects = run.eventsInScene("SceneDrag0", 1, "effect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]["name"], "AddLife");
  EXPECT_EQ(touchedIn(run, 1), figureOf(drawings[0]["variant"]));
  EXPECT_EQ(run.storedInt("GD hp"), 2);
  expectStoryTextOfRow15(run);
}

}  // namespace
}  // namespace tess::wholerun
