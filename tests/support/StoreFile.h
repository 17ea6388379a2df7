// The preference store's file as the next launch finds it: the commits its journal holds and
// every row, read through connections of their own.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace tess::test {

// The number of commits a WAL journal holds (frames closing a transaction, current salt only).
inline int walCommits(const std::filesystem::path& db) {
  std::ifstream in(db.string() + "-wal", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
           (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
  };
  if (bytes.size() < 32) return 0;
  const std::size_t page = u32(8);
  int commits = 0;
  for (std::size_t at = 32; at + 24 + page <= bytes.size(); at += 24 + page) {
    if (u32(at + 8) != u32(16) || u32(at + 12) != u32(20)) break;
    if (u32(at + 4) != 0) ++commits;
  }
  return commits;
}

// Every row of a store file as "kind value" by key, read through a connection of its own (what
// the file holds for the next launch).
inline std::map<std::string, std::string> storeRows(const std::filesystem::path& db) {
  std::map<std::string, std::string> rows;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto column = [stmt](int i) {
          const unsigned char* text = sqlite3_column_text(stmt, i);
          return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        };
        rows[column(0)] = column(1) + " " + column(2);
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(handle);
  return rows;
}

}  // namespace tess::test
