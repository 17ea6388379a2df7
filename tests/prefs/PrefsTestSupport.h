// Shared pieces of the preference store tests: a fresh folder per test with the log lines it
// produced, a raw look at the file through SQLite, and child processes (to kill one in the middle
// of a save, or to run as a user the folder refuses).
#pragma once

#include "support/Recorded.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "support/TempFolder.h"

namespace tess::testing {

namespace fs = std::filesystem;

// A test with its own empty folder, removed afterwards, and every log line it wrote.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    ASSERT_FALSE(dir_.empty());
    listener_ = Log::addListener([this](std::string_view line) { logLines_.emplace_back(line); });
  }

  void TearDown() override {
    Log::removeListener(listener_);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  fs::path file() const { return dir_ / "prefs.sqlite3"; }

  // The log lines that contain this text.
  std::vector<std::string> linesWith(const std::string& text) const {
    return test::linesContaining(logLines_, text);
  }

  // Files of the folder whose names start with this text.
  std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
  }

  test::TempFolder scratch_{"prefs"};
  fs::path dir_;
  std::vector<std::string> logLines_;
  int listener_ = 0;
};

// Every byte of a file.
inline std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs one query (with ?1.. bound to the parameters) on the file with its own connection,
// bypassing the store; each row as its columns joined by '|'.
inline std::vector<std::string> rawQuery(const fs::path& file, const std::string& sql,
                                         const std::vector<std::string>& params = {}) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {"open failed"};
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
    for (size_t i = 0; i < params.size(); ++i)
      sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(),
                        static_cast<int>(params[i].size()), SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        if (c > 0) row += '|';
        const unsigned char* text = sqlite3_column_text(stmt, c);
        if (text != nullptr)
          row.append(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
      }
      rows.push_back(row);
    }
  } else {
    rows.push_back(std::string("prepare failed: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// A forked child that reports to the test through a pipe, one line at a time.
class Child {
 public:
  // Starts body in a child process; body writes its report with say(). With unprivileged, a
  // child of root first becomes the user "nobody", so that folder and file permissions apply.
  Child(std::function<void(Child&)> body, bool unprivileged = false) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      out_ = fds[1];
      Log::setEchoToStderr(false);
      if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        say("cannot drop privileges");
        _exit(3);
      }
      body(*this);
      _exit(0);
    }
    close(fds[1]);
    in_ = fds[0];
  }

  ~Child() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      wait();
    }
    if (in_ >= 0) close(in_);
  }

  // In the child: one line of the report.
  void say(const std::string& line) {
    std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
      ssize_t n = ::write(out_, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  // In the test: the next line of the report, or "" when the child has closed the pipe.
  std::string nextLine() {
    std::string line;
    char c;
    while (::read(in_, &c, 1) == 1) {
      if (c == '\n') return line;
      line += c;
    }
    return line;
  }

  // In the test: every remaining line until the child ends.
  std::vector<std::string> rest() {
    std::vector<std::string> lines;
    for (std::string line = nextLine(); !line.empty(); line = nextLine()) lines.push_back(line);
    return lines;
  }

  void killHard() { kill(pid_, SIGKILL); }

  // Waits for the child to end; returns its wait status.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return status;
  }

  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool waited_ = false;
};

}  // namespace tess::testing
