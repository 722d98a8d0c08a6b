// The editor on a real terminal: the first window compared cell by cell, characters and
// colours, with its layout; a walk with the movement keys and the go-to prompt; quitting to
// the run loop's question and coming back to the same cell.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {
namespace {

// PC attributes on an xterm-256color terminal: the ANSI colour numbers, bright ones 8-15.
struct Colours {
  int fg, bg;
};
constexpr Colours kWinColours{15, 4};   // 31: bright white on blue
constexpr Colours kBarColours{0, 6};    // 48: black on cyan
constexpr Colours kHighColours{0, 7};   // 112: black on light grey
constexpr Colours kPromptColours{2, 0};  // 02: green on black, the cleared screen

// The lines inside the frame of the standard window on a worksheet without categories,
// the cursor on A5 (the sentinel row); DATE stands for today's date on row 3.
const std::vector<std::string> kFirstWindow = {
    "A5 EndRow",
    "        A       YTD       Jan       Feb       Mar       Apr       May",
    "1              Fundlark Budget Spreadsheet v4.3 02/22/13 by QXZembla",
    "2",
    "3   DATE      YTD   January  February     March     April       May",
    "TOT TOTALS         0.00      0.00      0.00      0.00      0.00      0.00",
    "End EndRow",
};

std::string Repeated(const std::string& glyph, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += glyph;
  return text;
}

// Where each colour of the window goes while the editor waits on A5.
Colours ExpectedColours(int row, int col) {
  if (row == 25) return kPromptColours;
  if (row == 1 && col >= 74 && col <= 78) return kBarColours;
  if (row == 3 && col >= 2 && col <= 79) return kBarColours;
  if (row >= 4 && row <= 23 && col >= 2 && col <= 5) return kBarColours;
  if (row == 8 && col >= 6 && col <= 15) return kHighColours;
  return kWinColours;
}

std::string Blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The program in a fresh directory, started and waiting in the editor.
class EditorProgram {
 public:
  explicit EditorProgram(const std::vector<std::string>& categories = {}) {
    if (!categories.empty()) {
      std::string text;
      for (const auto& label : categories) text += label + "\r\n";
      WriteFileBytes(dir_.File("budget.cat"), text);
    }
    E2eOptions options;
    options.cwd = dir_.path();
    program_ = std::make_unique<PtyProgram>(options);
  }
  PtyProgram& operator*() { return *program_; }
  PtyProgram* operator->() { return program_.get(); }

  // Sends the keys one after the other, typed ahead as a user may (no lone Esc among them:
  // a key right after it would read as Alt).
  void Keys(const std::vector<std::string>& names) {
    for (const auto& name : names) program_->SendKey(name);
  }

  // The address line's text, trimmed on the right.
  std::string AddrLine() {
    std::string line = program_->Row(2);
    const std::size_t first = line.find("║") + std::string("║").size();
    line = line.substr(first, line.rfind("║") - first);
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }
  // The 1-based screen column where the highlighted cell starts on a row, or 0.
  int HighlightColumn(int row) {
    for (int col = 6; col <= 79; ++col) {
      const PtyProgram::Cell cell = program_->CellAt(row, col);
      if (cell.bg == kHighColours.bg && cell.fg == kHighColours.fg) return col;
    }
    return 0;
  }

 private:
  TempDir dir_;
  std::unique_ptr<PtyProgram> program_;
};

TEST(EditorE2eTest, FirstWindowMatchesTheLayout) {
  EditorProgram program;
  // The first screen is drawn whole, so it is complete once the prompt row is drawn and the
  // cursor shown on the address line.
  ASSERT_TRUE(program->WaitUntil([&] {
    return PromptShows(*program, kSlashPrompt) && EditorReady(*program) &&
           program->CursorRow() == 2 && program->CursorCol() == 5;
  })) << program->ScreenText();

  const std::string date_row = program->Row(6);
  std::smatch date;
  ASSERT_TRUE(std::regex_search(date_row, date, std::regex("[01][0-9]-[0-3][0-9]-20[0-9][0-9]")))
      << date_row;
  // Started from the category file: the border says the sheet is new.
  EXPECT_EQ(program->Row(1), "╔═╡new worksheet╞" + Repeated("═", 55) + "╡READY╞╗");
  for (int row = 2; row <= 23; ++row) {
    const std::size_t line = static_cast<std::size_t>(row - 2);
    std::string inside = line < kFirstWindow.size() ? kFirstWindow[line] : "";
    const std::size_t at = inside.find("DATE");
    if (at != std::string::npos) inside.replace(at, 4, date.str());
    inside.resize(78, ' ');
    EXPECT_EQ(program->Row(row), "║" + inside + "║") << "row " << row;
  }
  EXPECT_EQ(program->Row(24), "╚" + Repeated("═", 78) + "╝");
  EXPECT_EQ(program->Row(25), "Press the slash key (/) to quit " + Blank(48));

  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const PtyProgram::Cell cell = program->CellAt(row, col);
      const Colours want = ExpectedColours(row, col);
      ASSERT_EQ(cell.fg, want.fg) << "row " << row << " column " << col;
      ASSERT_EQ(cell.bg, want.bg) << "row " << row << " column " << col;
      ASSERT_FALSE(cell.blink || cell.reverse) << "row " << row << " column " << col;
    }
  }
  // The text cursor waits on the cell text of the address line.
  EXPECT_TRUE(program->CursorVisible());
  EXPECT_EQ(program->CursorRow(), 2);
  EXPECT_EQ(program->CursorCol(), 5);
}

TEST(EditorE2eTest, WalkWithTheMovementKeysAndGoTo) {
  std::vector<std::string> categories;
  for (int row = 5; row <= 44; ++row) categories.push_back("Cat " + std::to_string(row));
  EditorProgram program(categories);
  ASSERT_TRUE(WaitForCell(*program, "A5 Cat 5")) << program->ScreenText();

  struct Step {
    std::vector<std::string> keys;
    const char* addr;    // the address line
    int screen_row;      // where the highlight is
    int screen_col;
    const char* heading;  // the start of the heading line after the label column
  };
  const Step steps[] = {
      {{"Down", "Down", "Down"}, "A8 Cat 8", 11, 6, "    A       YTD"},
      {{"Right", "Right"}, "C8 [Jan] Cat 8", 11, 26, "    A       YTD"},
      {{"PgDn"}, "C28 [Jan] Cat 28", 11, 26, "    A       YTD"},
      {{"Tab"}, "H28 [Jun] Cat 28", 11, 6, "  Jun       Jul"},
      {{"Shift-Tab"}, "A28 Cat 28", 11, 6, "    A       YTD"},
      {{"Up"}, "A27 Cat 27", 10, 6, "    A       YTD"},
      {{"Home"}, "A5 Cat 5", 8, 6, "    A       YTD"},
      {{"F5", "D", "9", "Enter"}, "D9 [Feb] Cat 9", 12, 36, "    A       YTD"},
      {{"F5", "N", "4", "4", "Enter"}, "N44 [Dec] Cat 44", 23, 66, "  Jun       Jul"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.addr);
    program.Keys(step.keys);
    program->WaitUntil([&] {
      return program.AddrLine().rfind(step.addr, 0) == 0 &&
             program.HighlightColumn(step.screen_row) == step.screen_col &&
             program->Row(3).find("║" + std::string("    ") + step.heading) == 0 &&
             program->Row(1).find("READY") != std::string::npos;
    });
    EXPECT_EQ(program.AddrLine().substr(0, std::string(step.addr).size()), step.addr)
        << program->ScreenText();
    EXPECT_EQ(program.HighlightColumn(step.screen_row), step.screen_col) << program->ScreenText();
    EXPECT_EQ(program->Row(3).find("║" + std::string("    ") + step.heading), 0u)
        << program->Row(3);
    EXPECT_NE(program->Row(1).find("READY"), std::string::npos);
  }
}

TEST(EditorE2eTest, QuitAsksToGoOnAndComesBackToTheSameCell) {
  std::vector<std::string> categories;
  for (int row = 5; row <= 30; ++row) categories.push_back("Cat " + std::to_string(row));
  EditorProgram program(categories);
  ASSERT_TRUE(program->WaitForText("READY")) << program->ScreenText();
  program.Keys({"Down", "Down", "Right", "Right", "Right"});
  WaitForCell(*program, "D7 [Feb] Cat 7");
  ASSERT_EQ(program.AddrLine().substr(0, 14), "D7 [Feb] Cat 7");

  program->SendKey("/");
  // The question shows once the editor has left: status blank and the cursor hidden.
  ASSERT_TRUE(program->WaitUntil([&] {
    return PromptShows(*program, kAgain) && !program->CursorVisible() &&
           program->Row(1).find("READY") == std::string::npos;
  })) << program->ScreenText();
  EXPECT_EQ(program->Row(25).find("Do again? (Y/n)"), 0u);
  EXPECT_EQ(program->Row(1).find("READY"), std::string::npos) << "the status is blank";
  EXPECT_FALSE(program->CursorVisible());
  EXPECT_EQ(program.HighlightColumn(10), 36);

  program->SendKey("y");
  ASSERT_TRUE(WaitForCell(*program, "D7 [Feb] Cat 7") &&
              program->WaitUntil([&] { return PromptShows(*program, kSlashPrompt); }))
      << program->ScreenText();
  EXPECT_EQ(program.AddrLine().substr(0, 14), "D7 [Feb] Cat 7");
  EXPECT_EQ(program.HighlightColumn(10), 36);
  EXPECT_EQ(program->Row(25).find("Press the slash key (/) to quit "), 0u) << program->Row(25);
  EXPECT_TRUE(program->CursorVisible());
}

}  // namespace
}  // namespace fundlark::e2e
