// The engine's one source of random numbers: seedable, the same sequence for the same seed on
// every machine (no standard distribution whose output varies between libraries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tess::Random {

void InitState(uint64_t seed);
// A uniform integer with the lower bound included and the upper excluded (lo when hi <= lo).
int Range(int lo, int hi);
// A uniform float with both bounds included.
float Range(float lo, float hi);
// A uniform float in 0..1, both included.
float value();
// 0 .. n-1 in random order, built by repeatedly removing a uniformly chosen element.
std::vector<int> Permutation(int n);
// The same rule on any list.
template <class T>
std::vector<T> Shuffled(std::vector<T> items) {
  std::vector<T> out;
  out.reserve(items.size());
  while (!items.empty()) {
    const int i = Range(0, static_cast<int>(items.size()));
    out.push_back(items[static_cast<size_t>(i)]);
    items.erase(items.begin() + i);
  }
  return out;
}

}  // namespace tess::Random
