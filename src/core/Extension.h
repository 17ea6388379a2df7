// Reading numbers out of lists of bits (bit 0 least significant), as the levels that store a
// pattern of switches do.
#pragma once

#include <vector>

namespace tess {

class Extension {
 public:
  // The number made of bitLength bits of bits from startIndex on; bits past the end read 0.
  static int GetNumeral(const std::vector<bool>& bits, int startIndex, int bitLength);
  // The int whose bit i is bits[i]; 0 (and one log line) for no list or more than 32 bits.
  static int ToNumeral(const std::vector<bool>* bits);
  static int ToNumeral(const std::vector<bool>& bits) { return ToNumeral(&bits); }
};

}  // namespace tess
