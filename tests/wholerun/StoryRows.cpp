/*
 * Judges a finished run against fixed tables of the story's rows. The tables are first reduced to
 * one map from row to the secret kind it waits for, with the blocks behind a hidden row filled in.
 * Each row is then given an expected outcome, which is compared with what the record says was
 * entered or passed over as missing. The record is only read, and breaches come out in ascending
 * row order because the row table is an ordered map.
 */
#include "StoryRows.h"

namespace tess::wholerun {

// Keyed by row because scene names repeat: "Text" and "SceneSpin" each stand at several rows.
const std::map<int, std::string> storyRows = {
    {2, "SceneGetUp0"}, {3, "SceneGetUp1"},   {4, "SceneGetUp2"}, {5, "SceneCity"},
    {6, "Text"},        {7, "Kitchen"},       {8, "Drink"},       {9, "Work0"},
    {10, "DrawDrag"},   {11, "SceneDrag0"},   {12, "SceneDrag1"}, {13, "SceneSnuggle"},
    {14, "Grasp"},      {15, "Text"},         {16, "Balloon"},    {17, "Rose"},
    {18, "Milk"},       {19, "Cry"},          {20, "Cry2"},       {21, "Text"},
    {22, "SceneSpin"},  {23, "Callendar"},    {24, "Crane"},      {25, "Letter"},
    {26, "Run"},        {27, "Text"},         {28, "DrawRain"},   {29, "PhoneCall"},
    {30, "Sleep"},      {31, "Rain"},         {32, "Text"},       {33, "DrawTunnel"},
    {34, "SceneSpin"},  {35, "City2"},        {36, "Window"},     {37, "Bicycle"},
    {38, "Bicycle2"},   {39, "Text"},         {40, "DrawStars"},  {41, "Tube"},
    {42, "Vendor"},     {43, "DrinkBoy"},     {44, "Bridge"},     {45, "Text"},
    {46, "DrawWash"},   {47, "DrawClothing"}, {48, "ScenePole"},  {49, "ScenePassenger"},
    {50, "Text"},       {51, "Wash"},         {52, "Clothing"},   {53, "Picture"},
    {54, "DrawHands"},  {55, "SceneSpin"},    {56, "RainSnow"},   {57, "RainSnow1"},
    {58, "RainSnow2"},  {59, "SceneHands"},   {60, "SceneFly"},   {61, "Text"},
    {62, "BeforeEnd"},  {63, "End"}};

// Keyed by scene, so an entry applies to every row with that scene name; the names used here each
// occur once in storyRows.
const std::map<std::string, std::string> hiddenBy = {
    {"Balloon", "Bloon"},    {"Rose", "Flower"},    {"Milk", "Milk"},
    {"Callendar", "Marker"}, {"Crane", "Crane"},    {"Letter", "Letter"},
    {"Run", "Watch"},        {"DrawStars", "Coin"}, {"RainSnow", "Umbrella"}};

// Rows 25 and 41 are themselves hidden, so a run without "Letter" or "Coin" cannot have "Picture"
// let in.
const std::vector<int> pictureMarkRows = {9, 25, 29, 41};

namespace {

// "DrawStars" lets in the five rows after it, "RainSnow" the two after it.
const std::map<int, int> hiddenBlocks = {{40, 45}, {56, 58}};

// The secret kind each row waits for, for the rows that wait for one.
std::map<int, std::string> kindLettingIn() {
  std::map<int, std::string> kind;
  for (const auto& [row, scene] : storyRows) {
    if (hiddenBy.count(scene)) kind[row] = hiddenBy.at(scene);
  }
  // Must follow the loop above: at(first) throws unless the block's first row already has its
  // kind. Row 40 waits for "Coin", so rows 41 to 45 get "Coin" too.
  for (const auto& [first, last] : hiddenBlocks) {
    for (int r = first + 1; r <= last; ++r) kind[r] = kind.at(first);
  }
  return kind;
}

}  // namespace

std::vector<std::string> rowRuleBreaches(const RowRecord& record,
                                         const std::set<std::string>& notBuiltYet) {
  static const std::map<int, std::string> blockKind = kindLettingIn();
  const auto played = [&record](int row) { return record.entered.count(row) > 0; };
  std::vector<std::string> breaches;
  for (const auto& [row, scene] : storyRows) {
    const std::string name = "row " + std::to_string(row) + " \"" + scene + "\"";
    // A row with no kind is always let in.
    bool shouldPlay = !blockKind.count(row) || record.found.count(blockKind.at(row));
    // The marks depend on what was actually entered, so one skipped mark row can give two
    // breaches: with 25 dropped from a complete run, both 25 and 53 are reported.
    if (scene == "Picture") {
      for (int r : pictureMarkRows) shouldPlay = shouldPlay && played(r);
    }
    if (scene == "End") shouldPlay = notBuiltYet.empty();
    const bool passedAsMissing = record.passedAsMissing.count(row) > 0;
    // The two checks are independent, so a let-in row that was entered without a missing-scene
    // record yields two lines.
    if (notBuiltYet.count(scene)) {
      if (played(row)) breaches.push_back(name + " was played, but its scene is not built");
      if (passedAsMissing != shouldPlay) {
        breaches.push_back(name + (shouldPlay ? " was let in but not passed over with a log line"
                                              : " was passed over as missing, but not let in"));
      }
      continue;
    }
    if (played(row) != shouldPlay) {
      breaches.push_back(name + (shouldPlay ? " should have been played, but was passed over"
                                            : " should have been passed over, but was played"));
    }
    // Checked apart from played, so row 31 both entered and recorded as missing is still a breach.
    if (passedAsMissing) breaches.push_back(name + " is built, but was passed over as missing");
  }
  return breaches;
}

}  // namespace tess::wholerun
