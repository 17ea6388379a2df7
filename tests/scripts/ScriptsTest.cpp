// The two commands and the benchmark script, run on a copy of themselves with stand-ins for
// apt-get, dpkg-query, sudo, lslocks, cmake and ctest that only write down how they were called:
// ./play.sh builds the game alone, ./test.sh and scripts/bench.sh build everything, and the
// package install waits for the Debian lock, saying so while another install holds it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "support/TempFolder.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// The top of the source tree (TESS_TEST_DATA_DIR is tests/scripts/data).
fs::path sourceRoot() {
  return fs::path(TESS_TEST_DATA_DIR).parent_path().parent_path().parent_path();
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    fs::create_directories(dir_ / "tree" / "scripts" / "lib");
    fs::create_directories(dir_ / "bin");
    for (const char* script :
         {"play.sh", "test.sh", "scripts/setup.sh", "scripts/bench.sh", "scripts/lib/packages.sh"})
      fs::copy_file(sourceRoot() / script, dir_ / "tree" / script);
    const std::string log = (dir_ / "calls.txt").string();
    // Each stand-in writes its name and arguments, one call a line.
    const std::string record = "echo \"$(basename \"$0\") $*\" >> '" + log + "'\n";
    stub("apt-get", record);
    stub("cmake", record);
    stub("ctest", record);
    stub("dpkg-query",
         "for p in $TESS_STUB_MISSING; do [ \"$p\" = \"${@: -1}\" ] && exit 1; done\n"
         "printf 'install ok installed'\n");
    stub("sudo", "[ \"$1\" = -n ] && exit 0\nexec env \"$@\"\n");
    stub("lslocks", "[ -n \"$TESS_STUB_LOCKED\" ] && echo /var/lib/dpkg/lock-frontend\nexit 0\n");
  }

  void stub(const std::string& name, const std::string& body) {
    const fs::path file = dir_ / "bin" / name;
    std::ofstream(file) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }

  // Runs a script of the copied tree; returns its exit status.
  int run(const std::string& script, const std::string& environment = "") {
    const std::string command = "cd '" + (dir_ / "tree").string() + "' && " + environment +
                                " PATH='" + (dir_ / "bin").string() + ":" + std::getenv("PATH") +
                                "' bash " + script + " >'" + (dir_ / "out.txt").string() +
                                "' 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> calls(const std::string& tool) const {
    std::vector<std::string> found;
    for (const auto& line : linesOf(readFile(dir_ / "calls.txt")))
      if (line.rfind(tool + " ", 0) == 0) found.push_back(line);
    return found;
  }
  std::string output() const { return readFile(dir_ / "out.txt"); }

  tess::test::TempFolder scratch_{"scripts"};
  fs::path dir_;
};

TEST_F(Scripts, PlayBuildsTheGameAloneAndTheOthersBuildEverything) {
  struct Case {
    const char* script;
    const char* build;  // the one build the script asks for
  };
  for (const Case& c : {Case{"play.sh --help", "cmake --build --preset release --target tessarine"},
                        Case{"test.sh", "cmake --build --preset debug"},
                        Case{"scripts/bench.sh", "cmake --build --preset release"}}) {
    SCOPED_TRACE(c.script);
    fs::remove(dir_ / "calls.txt");
    run(c.script);
    std::vector<std::string> builds;
    for (const auto& call : calls("cmake"))
      if (call.rfind("cmake --build", 0) == 0) builds.push_back(call);
    EXPECT_EQ(builds, std::vector<std::string>{c.build}) << output();
    EXPECT_TRUE(calls("apt-get").empty()) << "nothing was missing";
  }
}

// What the game needs at run time besides the executable comes with it.
TEST_F(Scripts, TheGameTargetMakesTheSoundsItPlays) {
  const std::string query = "ninja -C '" + std::string(TESS_BINARY_DIR) +
                            "' -t query app/tessarine > '" + (dir_ / "query.txt").string() + "'";
  ASSERT_EQ(std::system(query.c_str()), 0);
  EXPECT_NE(readFile(dir_ / "query.txt").find("tools/soundgen/tess_sounds"), std::string::npos)
      << readFile(dir_ / "query.txt");
}

TEST_F(Scripts, TheInstallWaitsForTheDebianLockAndSaysSo) {
  for (const bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "another install holds the lock" : "the lock is free");
    fs::remove(dir_ / "calls.txt");
    const int status =
        run("scripts/setup.sh debug", std::string("TESS_STUB_MISSING='libglm-dev sqlite3'") +
                                          (locked ? " TESS_STUB_LOCKED=1" : ""));
    EXPECT_EQ(status, 0) << output();
    const auto apt = calls("apt-get");
    ASSERT_EQ(apt.size(), 2u) << output();
    EXPECT_EQ(apt[0], "apt-get -o DPkg::Lock::Timeout=900 update -qq");
    EXPECT_EQ(apt[1], "apt-get -o DPkg::Lock::Timeout=900 install -y -qq libglm-dev sqlite3");
    EXPECT_EQ(output().find("waiting for it to finish") != std::string::npos, locked) << output();
  }
}

}  // namespace
}  // namespace tess
