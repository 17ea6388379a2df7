// Cost of saving a run: 120 preference writes in one transaction, committed durably (synced to
// the journal) to a store on the real disk of the machine.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

void BM_RunSave120Writes(benchmark::State& state) {
  tess::Log::setEchoToStderr(false);
  std::string pattern = (fs::temp_directory_path() / "tess-bench-prefs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  fs::path dir = pattern;
  std::vector<std::string> keys;
  // The keys are built before the timed loop, so that making the strings does not count as part of
  // the save.
  for (int i = 0; i < 120; ++i) keys.push_back("GD levelCompletion" + std::to_string(i));
  {
    // The inner scope destroys the store before its folder is removed below.
    tess::PreferenceStore prefs(dir / "prefs.sqlite3");
    int round = 0;
    for (auto _ : state) {
      auto tx = prefs.transaction();
      // Adding the round changes all 100 integers on each pass; the 18 floats (50.0 to 58.5) and
      // the "SaveTag" string stay the same, and the last string holds the round. Together they
      // make the 120 writes.
      for (int i = 0; i < 100; ++i) prefs.SetInt(keys[static_cast<size_t>(i)], round + i);
      for (int i = 100; i < 118; ++i) prefs.SetFloat(keys[static_cast<size_t>(i)], 0.5f * i);
      prefs.SetString(keys[118], "SaveTag");
      prefs.SetString(keys[119], std::to_string(round));
      // The commit lies inside the timed loop, so the sync to disk is part of the figure.
      if (!tx.commit()) state.SkipWithError("the save did not reach the disk");
      ++round;
    }
  }
  state.SetItemsProcessed(state.iterations() * 120);
  fs::remove_all(dir);
}
BENCHMARK(BM_RunSave120Writes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
