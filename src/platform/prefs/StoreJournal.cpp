// The WAL file format: a 32-byte header (magic, version, page size, checkpoint number, two salts,
// a checksum of the first 24 bytes), then frames of a 24-byte header (page number, the database
// size in pages on the frame that ends a commit, else 0, the two salts, a checksum running on
// from the previous frame over the first 8 header bytes and the page) and one page each. Frames
// whose salts differ from the header's are left over from before the journal restarted.
#include "platform/prefs/StoreJournal.h"

#include <array>
#include <fstream>
#include <vector>

namespace tess {
namespace {

constexpr uint32_t kMagic = 0x377f0682;  // low bit set: checksums over big-endian words
constexpr uint32_t kVersion = 3007000;

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// SQLite's running checksum over pairs of 32-bit words.
struct Checksum {
  uint32_t s0 = 0;
  uint32_t s1 = 0;
  bool big = true;

  void add(const unsigned char* data, std::size_t size) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      const uint32_t x0 = big ? bigEndian(data + i) : littleEndian(data + i);
      const uint32_t x1 = big ? bigEndian(data + i + 4) : littleEndian(data + i + 4);
      s0 += x0 + s1;
      s1 += x1 + s0;
    }
  }
  bool matches(const unsigned char* stored) const {
    return bigEndian(stored) == s0 && bigEndian(stored + 4) == s1;
  }

  static uint32_t littleEndian(const unsigned char* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
  }
};

bool validPageSize(uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

StoreJournal StoreJournal::inspect(const std::filesystem::path& storeFile) {
  StoreJournal journal;
  std::ifstream in(storeFile.string() + "-wal", std::ios::binary);
  if (!in) return journal;
  std::array<unsigned char, 32> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got == 0) return journal;
  journal.state = State::damaged;
  if (got < header.size()) {
    journal.damage = "its header is cut short";
    journal.lostCommits = -1;
    return journal;
  }
  const uint32_t magic = bigEndian(&header[0]);
  const uint32_t pageSize = bigEndian(&header[8]);
  Checksum sum;
  sum.big = (magic & 1u) != 0;
  sum.add(header.data(), 24);
  if ((magic & ~1u) != kMagic || bigEndian(&header[4]) != kVersion || !validPageSize(pageSize) ||
      !sum.matches(&header[24])) {
    journal.damage = "its header does not check out";
    journal.lostCommits = -1;
    return journal;
  }

  std::vector<unsigned char> frame(24 + pageSize);
  int pagesSinceCommit = 0;
  bool cutShort = false;
  for (int index = 0;; ++index) {
    in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    if (read < frame.size()) {
      cutShort = read > 0;
      break;
    }
    // Left over from before the journal restarted: the journal ends here.
    if (bigEndian(&frame[8]) != bigEndian(&header[16]) ||
        bigEndian(&frame[12]) != bigEndian(&header[20]))
      break;
    Checksum next = sum;
    next.add(frame.data(), 8);
    next.add(frame.data() + 24, pageSize);
    if (bigEndian(&frame[0]) == 0 || !next.matches(&frame[16])) {
      // A save that never finished may have rewritten its own frames in place, whose checksums
      // SQLite brings up to date only when it commits: only a commit after this frame shows the
      // journal damaged. The commits after it carry the same salts but cannot be checked.
      const int first = index;
      for (;;) {
        if (bigEndian(&frame[4]) != 0 && bigEndian(&frame[8]) == bigEndian(&header[16]) &&
            bigEndian(&frame[12]) == bigEndian(&header[20]))
          ++journal.lostCommits;
        ++pagesSinceCommit;
        in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
        if (static_cast<std::size_t>(in.gcount()) < frame.size()) break;
      }
      if (journal.lostCommits > 0) {
        journal.damage = "frame " + std::to_string(first + 1) + " does not check out";
        return journal;
      }
      break;
    }
    sum = next;
    ++pagesSinceCommit;
    if (bigEndian(&frame[4]) != 0) {
      ++journal.commits;
      pagesSinceCommit = 0;
    }
  }
  journal.unfinishedPages = pagesSinceCommit;
  if (pagesSinceCommit > 0 || cutShort) {
    journal.state = State::unfinished;
  } else {
    journal.state = journal.commits > 0 ? State::whole : State::empty;
  }
  return journal;
}

}  // namespace tess
