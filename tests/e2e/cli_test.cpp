// The command-line options that answer and leave: they print to standard output and never
// take over the terminal.
#include <gtest/gtest.h>

#include <regex>

#include "e2e/harness.h"

namespace fundlark::e2e {
namespace {

struct OptionCase {
  const char* option;
  const char* pattern;  // what the printed text must hold
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.option << " /" << c.pattern << "/"; }

class InfoOptionTest : public ::testing::TestWithParam<OptionCase> {};

// Piped: the text goes to standard output alone and the exit status is 0.
TEST_P(InfoOptionTest, PrintsToStandardOutput) {
  TempDir dir;
  CommandResult result = RunCommand({.args = {GetParam().option}, .cwd = dir.path()});
  ASSERT_TRUE(result.status.has_value()) << "did not end";
  EXPECT_EQ(*result.status, 0);
  EXPECT_TRUE(std::regex_search(result.out, std::regex(GetParam().pattern))) << result.out;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << "escape sequences in piped output";
  EXPECT_TRUE(ListDirectory(dir.path()).empty()) << "files were written";
}

// On a terminal: the same text, and not one control sequence (no alternate screen, no
// keypad mode, no colours), so the shell's screen is left exactly as it was.
TEST_P(InfoOptionTest, LeavesTheTerminalAlone) {
  TempDir dir;
  PtyProgram program({.args = {GetParam().option}, .cwd = dir.path()});
  auto status = program.WaitExit();
  ASSERT_TRUE(status.has_value()) << program.ScreenText();
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(std::regex_search(program.RawOutput(), std::regex(GetParam().pattern)))
      << program.RawOutput();
  EXPECT_EQ(program.RawOutput().find('\x1b'), std::string::npos) << HexBytes(program.RawOutput());
  EXPECT_FALSE(program.EverAltScreen());
  EXPECT_TRUE(program.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Options, InfoOptionTest,
    ::testing::Values(OptionCase{"--help", "fundlark"}, OptionCase{"--help", "--keytest"},
                      OptionCase{"--version", "fundlark [0-9]+\\.[0-9]+\\.[0-9]+"}),
    [](const auto& info) {
      return std::string(info.param.option + 2) + std::to_string(info.index);
    });

}  // namespace
}  // namespace fundlark::e2e
