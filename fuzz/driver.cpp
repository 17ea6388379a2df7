// One libFuzzer program per target: the target's name is given at build time.
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tess::fuzz::initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tess::fuzz::Entry entry = tess::fuzz::targets().at(TESS_FUZZ_TARGET);
  entry(data, size);
  return 0;
}
