/*
 * Draws all numbers from one shared generator, which InitState restarts. Every draw moves the same
 * sequence on, so an added or removed call changes all results after it for a given seed.
 */
#include "platform/engine/Random.h"

namespace tess::Random {
namespace {

// splitmix64 seeding a xoshiro256** generator: small, fast and fully specified.
struct Generator {
  uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

  static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void seed(uint64_t seed) {
    // Each state word comes from a further step of the seed, so even seed 0 gives the non-zero
    // state that xoshiro needs.
    for (auto& word : s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
    }
  }

  uint64_t next() {
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
};

Generator& generator() {
  static Generator g = [] {
    Generator g0;
    // Without InitState each run starts from seed 1 and repeats the same sequence.
    g0.seed(1);
    return g0;
  }();
  return g;
}

}  // namespace

void InitState(uint64_t seed) {
  generator().seed(seed);
}

int Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, because the distance between two ints can exceed an int: from -2147483648 to
  // 2147483647 it is 4294967295.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r = 0;
  // limit is a multiple of span: for span 10 the top 6 of the 2^64 possible values are redrawn.
  // One call can therefore use up several draws.
  do {
    r = generator().next();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float value() {
  // 24 random bits over 2^24 - 1 steps, so that 0 and 1 both occur.
  const uint64_t bits = generator().next() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Range(float lo, float hi) {
  return lo + (hi - lo) * value();
}

std::vector<int> Permutation(int n) {
  std::vector<int> items;
  // For n <= 0 the list stays empty and nothing is drawn.
  for (int i = 0; i < n; ++i) items.push_back(i);
  return Shuffled(std::move(items));
}

}  // namespace tess::Random
