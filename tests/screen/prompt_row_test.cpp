// The prompt row: writing keeps the screen's attributes and never leaves the row; questions
// wait for one key with the cursor after them; a typed answer edits, echoes on the row and
// scrolls sideways, not the screen.
#include "screen/prompt_row.h"

#include <string>
#include <vector>

#include "screen_fixture.h"

namespace fundlark::test {
namespace {

// Gives every cell its own attribute from its position, so any changed attribute shows.
class PromptRowTest : public ScreenTest {
 protected:
  void SetUp() override {
    for (int row = 1; row <= kScreenRows; ++row)
      for (int col = 1; col <= kScreenCols; ++col) At(row, col) = ScreenCell{' ', Pattern(row, col)};
  }
  static std::uint8_t Pattern(int row, int col) { return static_cast<std::uint8_t>(row * 7 + col); }
  bool AttributesArePattern() {
    for (int row = 1; row <= kScreenRows; ++row)
      for (int col = 1; col <= kScreenCols; ++col)
        if (At(row, col).attr != Pattern(row, col)) return false;
    return true;
  }
  // The prompt the exit's save name is typed after: 65 columns, so 15 are left to the end.
  const std::string prompt_ = std::string(65, ' ');
};

TEST_F(PromptRowTest, WriteKeepsAttributesAndStopsAtTheCorner) {
  screen.HideCursor();
  WritePromptRow(screen, kSlashPrompt);
  EXPECT_EQ(RowText(25).substr(0, 33), "Press the slash key (/) to quit  ");
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 32);
  EXPECT_TRUE(screen.CursorHidden()) << "positioning must not show the cursor";

  // Past the last cell the text stops on the corner: nothing scrolls, nothing spills.
  WritePromptRow(screen, std::string(78, '-') + "xyz");
  EXPECT_EQ(RowText(25, 79), "xz");
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 79);
  EXPECT_EQ(RowText(24), std::string(80, ' '));
  EXPECT_TRUE(AttributesArePattern());

  WritePromptRow(screen, "Q", 0x07);
  EXPECT_EQ(At(25, 1), (ScreenCell{'Q', 0x07})) << "an attribute given is written";
  EXPECT_EQ(At(25, 2).attr, Pattern(25, 2));
}

TEST_F(PromptRowTest, QuestionWaitsWithTheCursorAfterIt) {
  WritePromptRow(screen, std::string(60, 'o'));
  console.AddKeys({AsciiKey('n')});
  EXPECT_EQ(AskOnPromptRow(tk, "Do again? (Y/n)", 40), AsciiKey('n'));
  ASSERT_EQ(console.seen.size(), 1u);
  EXPECT_EQ(console.seen[0].RowText(25), "Do again? (Y/n)" + std::string(25, ' ') + std::string(20, 'o') + std::string(20, ' '));
  EXPECT_EQ(console.seen[0].cursor_row, 24);
  EXPECT_EQ(console.seen[0].cursor_col, 15);
}

// The line typed at row 25, column 66, as the exit prompt reads it.
TEST_F(PromptRowTest, AnswerEditingKeys) {
  const std::vector<PcKey> enter = {kEnter};
  const std::vector<PcKey> bs = {kBackspace};
  const std::vector<PcKey> esc = {kEsc};
  const struct {
    const char* what;
    std::vector<PcKey> keys;
    std::size_t max_length;
    std::string line;
  } cases[] = {
      {"plain", Keys({Typed("Home"), enter}), 254, "Home"},
      {"enter alone", enter, 254, ""},
      {"blanks kept", Keys({Typed("  $My Home, "), enter}), 254, "  $My Home, "},
      {"backspace", Keys({Typed("Hox"), bs, Typed("me"), enter}), 254, "Home"},
      {"backspace on empty", Keys({bs, bs, Typed("a"), enter}), 254, "a"},
      {"esc empties", Keys({Typed("wrong"), esc, Typed("right"), enter}), 254, "right"},
      {"extended keys ignored", Keys({Typed("a"), {kLeft, kF1}, Typed("b"), enter}), 254, "ab"},
      {"control keys ignored", Keys({Typed("a"), {kCtrlA, kTab}, enter}), 254, "a"},
      {"code page 437 kept", Keys({{AsciiKey(0x82), AsciiKey(0xFF)}, enter}), 254, "\x82\xff"},
      {"limit", Keys({Typed("abcdef"), bs, Typed("xy"), enter}), 4, "abcx"},
      {"limit of 254", Keys({Typed(std::string(300, 'n')), enter}), kMaxLineLength, std::string(254, 'n')},
  };
  for (const auto& c : cases) {
    console.AddKeys(c.keys);
    EXPECT_EQ(ReadOnPromptRow(tk, prompt_, c.max_length), c.line) << c.what;
    EXPECT_EQ(console.KeysLeft(), 0u) << c.what;
  }
}

TEST_F(PromptRowTest, AnswerStaysOnTheRowAndScrollsSideways) {
  console.AddText("Home");
  EXPECT_THROW(ReadOnPromptRow(tk, prompt_), SessionEnded);  // the script ran out before Enter
  EXPECT_EQ(RowText(25, 66), "Home           ");
  EXPECT_EQ(screen.cursor_col, 69);

  // Longer than the space: the tail shows, the cursor in the last column.
  console.AddText("abcdefghijklmnopqrst");
  EXPECT_THROW(ReadOnPromptRow(tk, prompt_), SessionEnded);
  EXPECT_EQ(RowText(25, 66), "ghijklmnopqrst ");
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 79);

  // Shortened again it fits from the starting column.
  console.AddKeys(Keys({Typed(std::string(15, 'x')), {kBackspace, kBackspace, kEnter}}));
  EXPECT_EQ(ReadOnPromptRow(tk, prompt_), std::string(13, 'x'));
  EXPECT_EQ(RowText(25, 66), std::string(13, 'x') + "  ");
  EXPECT_EQ(screen.cursor_col, 78);

  EXPECT_EQ(RowText(24), std::string(80, ' ')) << "the screen scrolled";
  EXPECT_EQ(RowText(25, 1).substr(0, 65), std::string(65, ' '));
  EXPECT_TRUE(AttributesArePattern());
}

}  // namespace
}  // namespace fundlark::test
