// The entry point of every test executable: registers the game's types once, keeps the engine's
// log quiet unless TESS_TEST_LOG is set, then runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game_types.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tess::registerAllTypes();
  if (std::getenv("TESS_TEST_LOG") == nullptr) tess::Log::setEchoToStderr(false);
  return RUN_ALL_TESTS();
}
