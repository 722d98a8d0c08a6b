// `make run` on a real terminal: the program starts in a working directory of its own, outside
// the source tree, so that the worksheets saved there are not mixed into the repository.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

namespace fs = std::filesystem;

// RUN_DIR chooses the directory, else it is ~/fundlark; it is made when missing, named on the
// terminal, and the worksheet saved at the exit lands in it.
TEST(MakeRunTest, StartsOutsideTheSourceTree) {
  if (BinaryPath() != FUNDLARK_BINARY) {
    GTEST_SKIP() << "make run starts this build's program, not " << BinaryPath();
  }
  if (std::system("command -v make >/dev/null 2>&1") != 0) GTEST_SKIP() << "no make here";
  const std::string build = fs::path(FUNDLARK_BINARY).parent_path().string();
  const std::string source(FUNDLARK_SOURCE_DIR);
  for (bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "RUN_DIR given" : "the default");
    TempDir top;
    const std::string home = top.File("home");
    const std::string dir = chosen ? top.File("budgets/this year") : home + "/fundlark";
    std::vector<std::string> args{"make", "-s", "-C", source, "run", "BUILD=" + build};
    // The chosen directory is there with the user's categories; the default one is made.
    if (chosen) {
      args.push_back("RUN_DIR=" + dir);
      fs::create_directories(dir);
      ASSERT_TRUE(WriteFileBytes(dir + "/budget.cat", "Rent\r\n"));
    }
    // A make above this test (make test) leaves its job server to itself.
    PtyProgram program({.program = "/usr/bin/env",
                        .args = args,
                        .env = {{"HOME", home}, {"MAKEFLAGS", ""}, {"MAKELEVEL", ""}}});
    AwaitPrompt(program, kSlashPrompt);
    AwaitEditor(program);
    if (chosen) TypeLabel(program, "Food");
    ToSavePrompt(program);
    program.Send("Home\r");
    ASSERT_EQ(program.WaitExit(), 0) << program.RawOutput();
    EXPECT_NE(program.RawOutput().find("fundlark runs in " + dir), std::string::npos)
        << program.RawOutput();
    const auto saved = ReadFileBytes(dir + "/Home.txt");
    ASSERT_TRUE(saved.has_value()) << "not saved in " << dir;
    if (chosen) {
      EXPECT_NE(saved->find("\r\nFood,"), std::string::npos) << *saved;
    }
    EXPECT_FALSE(fs::exists(source + "/Home.txt"));
  }
}

}  // namespace
}  // namespace fundlark::e2e
