/*
 * Packs bits into an int: GetNumeral copies its window into a new list and leaves the length check
 * to ToNumeral.
 */
#include "core/Extension.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Log.h"

namespace tess {

int Extension::GetNumeral(const std::vector<bool>& bits, int startIndex, int bitLength) {
  std::vector<bool> part(static_cast<size_t>(std::max(bitLength, 0)), false);
  for (int i = 0; i < bitLength; ++i) {
    // Widened so that startIndex + i cannot overflow an int; positions before or past the list
    // stay false.
    const long long at = static_cast<long long>(startIndex) + i;
    if (at >= 0 && at < static_cast<long long>(bits.size())) {
      part[static_cast<size_t>(i)] = bits[static_cast<size_t>(at)];
    }
  }
  return ToNumeral(part);
}

int Extension::ToNumeral(const std::vector<bool>* bits) {
  if (bits == nullptr) {
    log("array is nothing.");
    return 0;
  }
  if (bits->size() > 32) {
    log("must be at most 32 bits long.");
    return 0;
  }
  uint32_t value = 0;
  for (size_t i = 0; i < bits->size(); ++i) {
    if ((*bits)[i]) value |= uint32_t{1} << i;
  }
  // Bit 31 becomes the sign: 32 true bits give -1.
  return static_cast<int>(value);
}

}  // namespace tess
