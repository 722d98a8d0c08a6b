// The program on real terminal types: the start-up screen and its colours, a terminal too
// small and made large again, terminating signals giving the terminal back, and the key
// test decoding what xterm, tmux, screen and the Linux console send.
#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

constexpr int kPcGreen = 2;  // attribute 02h: green on black
constexpr int kPcBlack = 0;

// Starts the program in a fresh directory and waits for the run loop's first prompt.
class StartedProgram {
 public:
  explicit StartedProgram(E2eOptions options = {}) : program_(WithCwd(std::move(options))) {}
  PtyProgram& operator*() { return program_; }
  PtyProgram* operator->() { return &program_; }
  const TempDir& dir() const { return dir_; }

 private:
  E2eOptions WithCwd(E2eOptions options) {
    options.cwd = dir_.path();
    return options;
  }
  TempDir dir_;
  PtyProgram program_;
};

class StartUpTest : public ::testing::TestWithParam<const char*> {};

// Every cell of the prompt row, text and blanks alike, is in the cleared screen's 02h.
TEST_P(StartUpTest, SlashPromptOnGreenScreen) {
  StartedProgram program({.term = GetParam()});
  AwaitPrompt(*program, kSlashPrompt);
  AwaitEditor(*program);
  // The Linux console has no alternate screen to switch to.
  EXPECT_EQ(program->AltScreen(), std::string(GetParam()) != "linux");
  for (int col = 1; col <= 80; ++col) {
    PtyProgram::Cell cell = program->CellAt(kPromptRow, col);
    EXPECT_EQ(cell.fg, kPcGreen) << "column " << col;
    EXPECT_EQ(cell.bg, kPcBlack) << "column " << col;
    EXPECT_FALSE(cell.bold || cell.reverse || cell.blink) << "column " << col;
    if (col > 32) {
      EXPECT_EQ(cell.chars, U" ") << "column " << col;
    }
  }
  EXPECT_TRUE(program.dir().path().size() > 0 && ListDirectory(program.dir().path()).empty())
      << "start-up wrote files";
}

INSTANTIATE_TEST_SUITE_P(Terminals, StartUpTest,
                         ::testing::Values("xterm-256color", "tmux-256color", "linux"),
                         [](const auto& info) { return TermTestName(info.param); });

// NO_COLOR: the same screen without a single colour.
TEST(StartUpMonochromeTest, NoColourAnywhere) {
  StartedProgram program({.env = {{"NO_COLOR", "1"}}});
  AwaitPrompt(*program, kSlashPrompt);
  AwaitEditor(*program);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      PtyProgram::Cell cell = program->CellAt(row, col);
      ASSERT_TRUE(cell.fg == -1 && cell.bg == -1) << "row " << row << " column " << col;
    }
}

// NO_COLOR: the current cell is reverse video and bold, the row-label bar beside it reverse
// screen alone, so the two are told apart.
TEST(StartUpMonochromeTest, HighlightStandsApartFromTheBar) {
  StartedProgram program({.env = {{"NO_COLOR", "1"}}});
  AwaitPrompt(*program, kSlashPrompt);
  AwaitEditor(*program);
  constexpr int kA5Row = 8, kBarCol = 5, kA5Col = 6;
  const PtyProgram::Cell bar = program->CellAt(kA5Row, kBarCol);
  const PtyProgram::Cell cell = program->CellAt(kA5Row, kA5Col);
  EXPECT_TRUE(bar.reverse && !bar.bold) << "the bar";
  EXPECT_TRUE(cell.reverse && cell.bold) << "the highlight";
}

// Too few rows or columns: a notice naming the size needed; the right size again brings
// back the very screen that was shown before.
TEST(ResizeTest, NoticeBelowMinimumAndScreenBack) {
  StartedProgram program;
  AwaitPrompt(*program, kSlashPrompt);
  AwaitEditor(*program);
  const std::string before = program->ScreenText();

  for (auto [rows, cols] : {std::pair{24, 80}, std::pair{25, 79}, std::pair{10, 40}}) {
    program->Resize(rows, cols);
    EXPECT_TRUE(program->WaitForText("80x25")) << rows << "x" << cols << "\n"
                                               << program->ScreenText();
    program->Resize(25, 80);
    EXPECT_TRUE(program->WaitUntil([&] { return program->ScreenText() == before; }))
        << "after " << rows << "x" << cols << "\n"
        << program->ScreenText();
  }

  program->Resize(30, 100);
  program->WaitStable();
  EXPECT_EQ(program->FindRow("80x25"), 0) << program->ScreenText();
  EXPECT_NE(program->FindRow(kSlashPrompt), 0) << program->ScreenText();
}

// A key typed while the size notice is shown beeps and does nothing: "/" would have left
// the editor unseen. With the size back the screen is as it was, and the next "/" acts.
TEST(ResizeTest, KeysDuringTheNoticeBeepAndDoNothing) {
  StartedProgram program;
  AwaitPrompt(*program, kSlashPrompt);
  AwaitEditor(*program);
  const std::string before = program->ScreenText();
  program->Resize(20, 70);
  ASSERT_TRUE(program->WaitForText("80x25")) << program->ScreenText();
  const int bells = program->Bells();
  program->Send("/");
  EXPECT_TRUE(program->WaitUntil([&] { return program->Bells() > bells; })) << "no beep";
  program->Resize(25, 80);
  EXPECT_TRUE(program->WaitUntil([&] { return program->ScreenText() == before; }))
      << program->ScreenText();
  program->Send("/");
  EXPECT_TRUE(program->WaitForText("Do again? (Y/n)")) << program->ScreenText();
}

// Keypad mode and xterm's Alt-sends-Esc mode (the user's setting saved, then set) are asked
// for at the start and put back at the end, whether the user leaves or a signal ends it.
class KeyboardModesTest : public ::testing::TestWithParam<bool> {};

TEST_P(KeyboardModesTest, SetAtStartAndPutBackAtTheEnd) {
  const bool by_signal = GetParam();
  StartedProgram program;
  ASSERT_TRUE(program->WaitUntil([&] { return PromptShows(*program, kSlashPrompt); }));
  const std::string entered = program->RawOutput();
  EXPECT_NE(entered.find("\x1b[?1h\x1b="), std::string::npos) << "keypad transmit mode";
  EXPECT_NE(entered.find("\x1b[?1036s\x1b[?1036h"), std::string::npos) << "Alt sends Esc";
  const std::size_t mark = program->OutputSize();
  if (by_signal) {
    program->Signal(SIGTERM);
  } else {
    ToSavePrompt(*program);
    program->SendKey("Enter");
  }
  ASSERT_TRUE(program->WaitExit().has_value()) << "still running";
  const std::string left = program->RawOutput().substr(mark);
  EXPECT_NE(left.find("\x1b[?1036r"), std::string::npos) << "the user's Alt setting back";
  EXPECT_NE(left.find("\x1b[?1l\x1b>"), std::string::npos) << "keypad mode off";
}

INSTANTIATE_TEST_SUITE_P(Ends, KeyboardModesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BySignal" : "ByLeaving"; });

class EndingSignalTest : public ::testing::TestWithParam<int> {};

// A terminating signal ends the run and leaves the terminal as it was found.
TEST_P(EndingSignalTest, GivesTerminalBack) {
  StartedProgram program;
  ASSERT_TRUE(program->WaitUntil([&] { return PromptShows(*program, kSlashPrompt); }));
  program->Signal(GetParam());
  ASSERT_TRUE(program->WaitExit().has_value()) << "still running";
  EXPECT_TRUE(program->TerminalGivenBack())
      << "alternate screen " << program->AltScreen() << ", cursor visible "
      << program->CursorVisible();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A terminal that goes away ends the program instead of leaving it spinning.
TEST(HangUpTest, ClosedTerminalEndsTheRun) {
  StartedProgram program;
  ASSERT_TRUE(program->WaitUntil([&] { return PromptShows(*program, kSlashPrompt); }));
  program->HangUp();
  EXPECT_TRUE(program->WaitExit().has_value()) << "still running after the hangup";
}

// One key as a terminal sends it and the PC key it must decode to. scan < 0: an ordinary
// key, whose scan code is not looked at.
struct KeyCase {
  const char* name;
  std::string bytes;
  int ascii;
  int scan;
};

std::vector<KeyCase> KeyTable() {
  std::vector<KeyCase> keys = {
      {"Up", "\x1b[A", 0, 0x48},         {"Up", "\x1bOA", 0, 0x48},
      {"Down", "\x1b[B", 0, 0x50},       {"Down", "\x1bOB", 0, 0x50},
      {"Right", "\x1b[C", 0, 0x4D},      {"Right", "\x1bOC", 0, 0x4D},
      {"Left", "\x1b[D", 0, 0x4B},       {"Left", "\x1bOD", 0, 0x4B},
      {"PgUp", "\x1b[5~", 0, 0x49},      {"PgDn", "\x1b[6~", 0, 0x51},
      {"Home", "\x1b[H", 0, 0x47},       {"Home", "\x1b[1~", 0, 0x47},
      {"Home", "\x1bOH", 0, 0x47},       {"End", "\x1b[F", 0, 0x4F},
      {"End", "\x1b[4~", 0, 0x4F},       {"End", "\x1bOF", 0, 0x4F},
      {"Ins", "\x1b[2~", 0, 0x52},       {"Del", "\x1b[3~", 0, 0x53},
      {"F1", "\x1bOP", 0, 0x3B},         {"F1", "\x1b[11~", 0, 0x3B},
      {"F1", "\x1b[[A", 0, 0x3B},        {"F2", "\x1bOQ", 0, 0x3C},
      {"F2", "\x1b[12~", 0, 0x3C},       {"F2", "\x1b[[B", 0, 0x3C},
      {"F3", "\x1bOR", 0, 0x3D},         {"F3", "\x1b[13~", 0, 0x3D},
      {"F3", "\x1b[[C", 0, 0x3D},        {"F4", "\x1bOS", 0, 0x3E},
      {"F4", "\x1b[14~", 0, 0x3E},       {"F4", "\x1b[[D", 0, 0x3E},
      {"F5", "\x1b[15~", 0, 0x3F},       {"F5", "\x1b[[E", 0, 0x3F},
      {"F6", "\x1b[17~", 0, 0x40},       {"F7", "\x1b[18~", 0, 0x41},
      {"F8", "\x1b[19~", 0, 0x42},       {"F9", "\x1b[20~", 0, 0x43},
      {"F10", "\x1b[21~", 0, 0x44},      {"Ctrl-F6", "\x1b[17;5~", 0, 0x63},
      {"Ctrl-Left", "\x1b[1;5D", 0, 0x73}, {"Ctrl-Right", "\x1b[1;5C", 0, 0x74},
      {"Ctrl-Left", "\x1b[5D", 0, 0x73}, {"Ctrl-Right", "\x1b[5C", 0, 0x74},
      {"Ctrl-Left", "\x1bOd", 0, 0x73},   {"Ctrl-Right", "\x1bOc", 0, 0x74},
      {"Home", "\x1b[7~", 0, 0x47},       {"End", "\x1b[8~", 0, 0x4F},
      {"Shift-Tab", "\x1b[Z", 0, 0x0F},  {"Alt-=", "\x1b=", 0, 0x83},
      {"Alt-C", "\x1b" "c", 0, 0x2E},    {"Alt-R", "\x1br", 0, 0x13},
      {"Alt-D", "\x1b" "d", 0, 0x63},    {"Enter", "\r", 0x0D, -1},
      {"Tab", "\t", 0x09, -1},           {"Line feed", "\n", 0x0D, -1},
      {"Backspace", "\x08", 0x08, -1},   {"Backspace", "\x7f", 0x08, -1},
      {"a", "a", 0x61, -1},
      {"e acute", "\xc3\xa9", 0x82, -1},
  };
  // Alt-1 to Alt-9 stand for F1 to F9, Alt-0 for F10.
  for (int digit = 1; digit <= 10; ++digit)
    keys.push_back({"Alt-digit", std::string("\x1b") + static_cast<char>('0' + digit % 10), 0,
                    0x3A + digit});
  // Ctrl-H, Ctrl-I and Ctrl-M are Backspace, Tab and Enter above; Ctrl-J, the line feed,
  // is taken as Enter too, for terminals that send it for that key.
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (letter != 'H' && letter != 'I' && letter != 'J' && letter != 'M')
      keys.push_back({"Ctrl-letter", std::string(1, static_cast<char>(letter & 0x1F)),
                      letter & 0x1F, -1});
  return keys;
}

// The decoded line for the bytes sent: {ascii, scan}, or nothing when no screen row shows
// those bytes. Each sequence in the table is sent once per run, so its line is unique.
std::optional<std::pair<int, int>> DecodedLine(const PtyProgram& program,
                                               const std::string& bytes) {
  static const std::regex kLine(
      "ascii +([0-9A-Fa-f]{2}) +scan +([0-9A-Fa-f]{2}) +bytes +((?:[0-9A-Fa-f]{2} ?)+)");
  const std::string want = HexBytes(bytes);
  for (int row = 1; row <= program.Rows(); ++row) {
    std::string text = program.Row(row);
    std::smatch match;
    if (!std::regex_search(text, match, kLine)) continue;
    std::string shown = match[3].str();
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    for (char& c : shown) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (shown == want)
      return std::pair{std::stoi(match[1].str(), nullptr, 16), std::stoi(match[2].str(), nullptr, 16)};
  }
  return std::nullopt;
}

class KeyTestTest : public ::testing::TestWithParam<const char*> {};

// Every sequence of the table decodes to its PC key whatever TERM says, since users often
// run under a TERM that does not match the terminal; "/" twice ends the key test.
TEST_P(KeyTestTest, DecodesEveryCommonSequence) {
  TempDir dir;
  PtyProgram program({.args = {"--keytest"}, .term = GetParam(), .cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText(kKeyTestTitle)) << program.ScreenText();
  ASSERT_TRUE(program.Running()) << program.ScreenText();

  std::vector<KeyCase> keys = KeyTable();
  keys.push_back({"Esc", "\x1b", 0x1B, -1});  // alone: decoded once the escape delay passes
  for (const KeyCase& key : keys) {
    program.Send(key.bytes);
    std::optional<std::pair<int, int>> decoded;
    program.WaitUntil([&] { return (decoded = DecodedLine(program, key.bytes)).has_value(); },
                      2000);
    if (!decoded) {
      ADD_FAILURE() << key.name << " (" << HexBytes(key.bytes) << ") not decoded:\n"
                    << program.ScreenText();
      program.WaitStable();
      continue;
    }
    EXPECT_EQ(decoded->first, key.ascii) << key.name << " (" << HexBytes(key.bytes) << ")";
    if (key.scan >= 0) {
      EXPECT_EQ(decoded->second, key.scan) << key.name << " (" << HexBytes(key.bytes) << ")";
    }
  }

  program.Send("//");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
  EXPECT_TRUE(program.TerminalGivenBack());
}

// Alt sent as the eighth bit arrives as "½" for Alt-=: the key test names the setting that
// sends Alt as an Esc prefix instead.
TEST(KeyTestHintTest, EightBitCharacterNamesTheAltSetting) {
  TempDir dir;
  PtyProgram program({.args = {"--keytest"}, .cwd = dir.path()});
  ASSERT_TRUE(program.WaitForText(kKeyTestTitle)) << program.ScreenText();
  program.Send("\xc2\xbd");
  EXPECT_TRUE(program.WaitUntil([&] {
    const std::string hint = program.Row(25);
    return hint.find("Was that Alt-=?") != std::string::npos &&
           hint.find("\"Meta sends Escape\"") != std::string::npos;
  })) << program.ScreenText();
  program.Send("//");
  EXPECT_EQ(program.WaitExit(), 0) << program.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyTestTest,
                         ::testing::Values("xterm-256color", "screen-256color",
                                           "tmux-256color", "linux"),
                         [](const auto& info) { return TermTestName(info.param); });

}  // namespace
}  // namespace fundlark::e2e
