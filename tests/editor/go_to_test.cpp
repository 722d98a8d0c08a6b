// The go-to prompt: which addresses it takes, the message and its Esc, Esc in the field,
// the prefilled address replaced by what is typed first, the view it leaves, and going to a category by
// the beginning of its label.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_keys.h"
#include "editor/display.h"
#include "editor_fixture.h"

namespace fundlark::test {
namespace {

constexpr char kIllegal[] = "Illegal cell or range address.  Press any key to continue.";

// F5, the field emptied, the address typed and Enter.
std::vector<PcKey> GoTo(const std::string& address) {
  return Keys({{kF5, kAltC}, Typed(address), {kEnter}});
}

// The address line (columns 2 to 79) of a frame the console presented.
std::string AddrLineOf(const FrameConsole::Frame& frame) { return frame.RowText(2, 2, 79); }

bool MessageShown(const EditorFixture& f) {
  return std::any_of(f.console.seen.begin(), f.console.seen.end(), [](const auto& frame) {
    return AddrLineOf(frame).rfind(kIllegal, 0) == 0;
  });
}

TEST(GoToTest, AddressesTakenAndRefused) {
  struct Case {
    const char* typed;
    bool valid;
    int col = 0, row = 0;
  };
  const Case cases[] = {
      {"c7", true, 3, 7},
      {"  c7", true, 3, 7},
      {"A5", true, 1, 5},
      {"n50", true, 14, 50},
      {"B6.4", true, 2, 6},
      {"AA5", false},  // column 27
      {"A4", false},
      {"N51", false},  // the sentinel row
      {"O5", false},
      {"5", false},
      {"AB5", false},
      {"ABC5", false},
      {"A-7", false},
      {"A99999999", false},
      {"A65541", false},  // would be row 5 if narrowed to 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorFixture f(50);
    f.Run({kDown, kDown, kRight});  // B7: the cell to come back to
    const int beeps = f.console.beeps();
    // Esc answers the message; after a jump there is none to answer.
    f.Run(c.valid ? GoTo(c.typed) : Keys({GoTo(c.typed), {kEsc}}));
    if (c.valid) {
      EXPECT_EQ(f.ed.view.CurCol, c.col);
      EXPECT_EQ(f.ed.view.CurRow, c.row);
      EXPECT_EQ(f.console.beeps(), beeps);
      EXPECT_FALSE(MessageShown(f));
    } else {
      // Esc at the message goes back to the cell where F5 was pressed.
      EXPECT_EQ(f.ed.view.CurCol, 2);
      EXPECT_EQ(f.ed.view.CurRow, 7);
      EXPECT_EQ(f.console.beeps(), beeps + 1);
      EXPECT_TRUE(MessageShown(f));
    }
    ExpectSameAsFullRedraw(f);
  }
}

TEST(GoToTest, PromptAndFieldOnTheAddressLine) {
  EditorFixture f(50);
  f.Run(GoTo("C12"));
  f.Run({kF5});
  const auto& frame = f.console.seen.back();
  // The field's first cell is the prompt's last blank.
  EXPECT_EQ(AddrLineOf(frame), "Enter address to go to:C12 [Jan] Cat 12 " + std::string(38, ' '));
  EXPECT_EQ(frame.cells[80 + 24].attr, 112) << "the field starts on the prompt's last blank";
  EXPECT_EQ(frame.cells[80 + 78].attr, 112) << "and ends inside the frame";
  EXPECT_EQ(frame.cells[80 + 23].attr, 31);
  EXPECT_EQ(frame.cells[80 + 79].attr, 31);
  EXPECT_EQ(frame.cursor_col, 24);
}

// The field is prefilled with the address: a character typed first replaces it, so D5 typed
// at C12 goes to D5; Right, End or Backspace first edit the prefill, in overwrite mode.
TEST(GoToTest, TypingAfterThePrefilledAddress) {
  const struct {
    const char* name;
    std::vector<PcKey> keys;  // from F5 on C12
    int col, row;
  } cases[] = {
      {"typed first", Keys({{kF5}, Typed("D5"), {kEnter}}), 4, 5},
      {"typed first, lower case", Keys({{kF5}, Typed("a20"), {kEnter}}), 1, 20},
      {"after Right", Keys({{kF5, kRight}, Typed("5"), {kEnter}}), 3, 52},
      {"after End", Keys({{kF5, kEnd, kBackspace}, Typed("X"), {kEnter}}), 3, 12},
      {"Backspace first", Keys({{kF5, kBackspace}}), 3, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(60);
    f.Run(GoTo("C12"));
    f.Run(c.keys);
    EXPECT_EQ(f.ed.view.CurCol, c.col);
    EXPECT_EQ(f.ed.view.CurRow, c.row);
    EXPECT_FALSE(MessageShown(f));
    ExpectSameAsFullRedraw(f);
  }
}

// Esc or Ctrl-C in the field leaves the prompt for READY on the cell where F5 was pressed.
TEST(GoToTest, EscInTheFieldGoesBackToReady) {
  for (const PcKey key : {kEsc, kCtrlC}) {
    EditorFixture f(50);
    f.Run(GoTo("C12"));
    EXPECT_FALSE(f.Run(Keys({{kF5}, Typed("D9"), {key}})));
    EXPECT_EQ(f.ed.view.CurCol, 3);
    EXPECT_EQ(f.ed.view.CurRow, 12);
    EXPECT_EQ(AddrLineOf(f.console.seen.back()).substr(0, 16), "C12 [Jan] Cat 12");
    EXPECT_EQ(StatusText(f), "READY");
    EXPECT_EQ(f.console.beeps(), 0);
    ExpectSameAsFullRedraw(f);
  }
}

// Any key but Esc at the message asks again; the next address is taken.
TEST(GoToTest, KeyAtTheMessageAsksAgain) {
  EditorFixture f(50);
  f.Run(Keys({GoTo("A4"), {Key(kScanF3)}, {kAltC}, Typed("E9"), {kEnter}}));
  EXPECT_EQ(f.ed.view.CurCol, 5);
  EXPECT_EQ(f.ed.view.CurRow, 9);
  EXPECT_EQ(f.console.beeps(), 1);
}

TEST(GoToTest, ViewChangesOnlyWhenTheCellIsNotShownWhole) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    int top_row, left_col;
  };
  const Case cases[] = {
      {"a cell on screen", GoTo("G20"), 1, 1},
      {"a row below the view", GoTo("C40"), 31, 1},
      {"a row below, not near the end", GoTo("C30"), 30, 1},
      {"a row above the view", Keys({GoTo("C40"), GoTo("A10")}), 10, 1},
      {"a column right of the view", GoTo("H5"), 1, 8},
      {"column G from the last page", Keys({{kTab}, GoTo("G5")}), 1, 7},
      {"a shown column on the last page", Keys({{kTab}, GoTo("N5")}), 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(50);
    f.Run(c.keys);
    EXPECT_EQ(f.ed.view.TopRow, c.top_row);
    EXPECT_EQ(f.ed.view.LeftCol, c.left_col);
    ExpectSameAsFullRedraw(f);
  }
}

// After rows went from below a scrolled view, a jump up keeps TopRow at 1 or more.
TEST(GoToTest, JumpAfterTheSheetShrankKeepsTheViewOnTheSheet) {
  EditorFixture f(50);
  f.Run(GoTo("A39"));
  ASSERT_EQ(f.ed.view.TopRow, 31);
  f.SetLastRow(12);
  f.Run(GoTo("A7"));
  EXPECT_EQ(f.ed.view.CurRow, 7);
  EXPECT_EQ(f.ed.view.TopRow, 1);
  ExpectSameAsFullRedraw(f);
}

// A text that is not an address looks for the next category label beginning with it,
// letter case aside, below the current row and then from row 5; the column stays.
TEST(GoToTest, CategoryByTheBeginningOfItsLabel) {
  const std::vector<std::string> labels = {"Rent", "Food", "Insurance", "insects", "Car",
                                           "A4 fees", "Fuel"};  // rows 5 to 11
  struct Case {
    const char* name;
    std::vector<PcKey> moves;  // to the cell where F5 is pressed
    std::vector<PcKey> keys;   // from F5 to Enter
    int row, col;              // row 0: refused with the illegal-address message
  };
  const Case cases[] = {
      {"a prefix", {}, GoTo("Ins"), 7, 1},
      {"letter case aside", {}, GoTo("INSU"), 7, 1},
      {"the next match below", MoveTo(1, 7), GoTo("ins"), 8, 1},
      {"wrapping round to row 5", MoveTo(1, 9), GoTo("rent"), 5, 1},
      {"the current row when no other", MoveTo(1, 6), GoTo("Foo"), 6, 1},
      {"from TOTALS, row 5 first", {kUp}, GoTo("F"), 6, 1},
      {"the column stays", MoveTo(4, 5), GoTo("Car"), 9, 4},
      {"leading blanks", {}, GoTo("  car"), 9, 1},
      {"one letter", MoveTo(1, 6), GoTo("f"), 11, 1},
      {"its first letter", {}, GoTo("a"), 10, 1},
      {"no label begins so", {}, GoTo("Zoo"), 0, 0},
      {"longer than the label", {}, GoTo("Carrots"), 0, 0},
      {"a label that looks like an address", {}, GoTo("A4"), 0, 0},
      {"the rest of it also reads as one", {}, GoTo("A4 fees"), 0, 0},
      // Typed over the prefilled text ("D6 [Feb] Food "), whose rest stays in the field.
      {"over the prefill", MoveTo(4, 6), Keys({{kF5}, Typed("Ins"), {kEnter}}), 7, 4},
      {"over the prefill, longer", MoveTo(4, 6), Keys({{kF5}, Typed("Insurance"), {kEnter}}), 7, 4},
      {"over the prefill, an address", MoveTo(4, 6), Keys({{kF5}, Typed("B9"), {kEnter}}), 9, 2},
      {"shorter than the address", MoveTo(4, 10), Keys({{kF5}, Typed("Fo"), {kEnter}}), 6, 4},
      {"one letter over the address", MoveTo(4, 10), Keys({{kF5}, Typed("C"), {kEnter}}), 9, 4},
      // The prefill edited after Right: "F" over "D10 [Feb] A4 fees " reads "DF0", no cell.
      {"in the prefill", MoveTo(4, 10), Keys({{kF5, kRight}, Typed("F"), {kEnter}}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(11);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      f.sheet.PutLeft(kLabelCol, kFirstCategoryRow + static_cast<int>(i), labels[i]);
    }
    f.Run(c.moves);
    const int row = f.ed.view.CurRow, col = f.ed.view.CurCol;
    const int beeps = f.console.beeps();
    // Esc answers the message and goes back to where F5 was pressed.
    f.Run(c.row != 0 ? c.keys : Keys({c.keys, {kEsc}}));
    if (c.row != 0) {
      EXPECT_EQ(f.ed.view.CurRow, c.row);
      EXPECT_EQ(f.ed.view.CurCol, c.col);
      EXPECT_FALSE(MessageShown(f));
    } else {
      EXPECT_TRUE(MessageShown(f));
      EXPECT_EQ(f.console.beeps(), beeps + 1);
      EXPECT_EQ(f.ed.view.CurRow, row);
      EXPECT_EQ(f.ed.view.CurCol, col);
    }
    ExpectSameAsFullRedraw(f);
  }
}

// A category found by name far down the sheet is brought into view as a go-to brings a cell.
TEST(GoToTest, CategoryFoundByNameIsScrolledIntoView) {
  EditorFixture f(60);
  f.sheet.PutLeft(kLabelCol, 44, "Insurance");
  f.Run(GoTo("insur"));
  EXPECT_EQ(f.ed.view.CurRow, 44);
  EXPECT_EQ(f.ed.view.TopRow, 41);  // 60 on the last grid line
  ExpectSameAsFullRedraw(f);
}

// A name longer than a label can be finds the label that is its first ten characters.
TEST(GoToTest, LongNameFindsTheLabelOfItsFirstTen) {
  for (const char* typed : {"Entertainment", "entertainm", "Entertainment and more"}) {
    EditorFixture f(30);
    f.sheet.PutLeft(kLabelCol, 21, "Entertainm");
    f.Run(GoTo(typed));
    EXPECT_EQ(f.ed.view.CurRow, 21) << typed;
    EXPECT_FALSE(MessageShown(f)) << typed;
  }
}

}  // namespace
}  // namespace fundlark::test
