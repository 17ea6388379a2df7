// The entry point of every test executable: registers the game's types once, keeps the engine's
// log quiet unless TESS_TEST_LOG is set, points the data folder (and that of every game the tests
// start) at a scratch folder of this process, then runs GoogleTest. No test writes into the
// player's own data, even one that forgets to choose a folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game_types.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "support/TempFolder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tess::registerAllTypes();
  if (std::getenv("TESS_TEST_LOG") == nullptr) tess::Log::setEchoToStderr(false);
  const tess::test::TempFolder data("test-data");
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  tess::Paths::setPersistentDataDir(data / "tessarine");
  return RUN_ALL_TESTS();
}
