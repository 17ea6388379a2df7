// The story's rows of the level table (rows 2 to 63) and the chain's rule for each: a row is
// entered, or passed over because the keepsake that lets it in was not found (and then it could
// not have been), or passed over with a log line because its scene is not built yet. The complete
// run holds what it went through to this rule; the rule's own tests hold it to tampered runs.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tess::wholerun {

extern const std::map<int, std::string> storyRows;
// The hidden rows: the secret kind whose find lets each in.
extern const std::map<std::string, std::string> hiddenBy;
// The rows whose levels set the four picture marks ("Picture" is let in when all four played).
extern const std::vector<int> pictureMarkRows;

// What a run went through, as far as the rows go.
struct RowRecord {
  std::set<int> entered;          // rows loaded (every level load saves its row first)
  std::set<int> passedAsMissing;  // rows passed over for want of their scene
  std::set<std::string> found;    // secret kinds picked up
};

// Every row the record breaks the rule in, one line each ("row 30 \"Sleep\" should have been
// played"); none for a run that kept it. A scene named in `notBuiltYet` may not be entered, and
// its row is passed over with a log line exactly when it was let in; "End" is only reached when
// every row is built.
std::vector<std::string> rowRuleBreaches(const RowRecord& record,
                                         const std::set<std::string>& notBuiltYet);

}  // namespace tess::wholerun
