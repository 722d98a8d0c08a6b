// The field editor driven by scripted keys: the key table, insert and overwrite, the
// numeric filter, upper-casing, clear and restore, the two resume modes, cursor styles
// and the attributes the field shows during and after the edit.
#include "screen/field_editor.h"

#include <string>
#include <vector>

#include "screen/dos_services.h"
#include "screen/rect_ops.h"
#include "screen_fixture.h"
#include "support/case_name.h"

namespace fundlark::test {
namespace {

using namespace std::string_literals;

constexpr int kRow = 2;     // 1-based screen row of the field
constexpr int kCol = 10;    // 1-based screen column of its first cell
// Attribute passed for the finished field. It differs from kEdit, so a check can tell whether a
// cell was last painted during or after the edit.
constexpr int kDone = 0x1F;
constexpr int kEdit = 0x70;

// The keys one after the other.
std::vector<PcKey> Press(std::initializer_list<PcKey> keys) { return keys; }

// One scripted edit of a single field. The length of text is the field's width, so "ab d " is five
// cells wide, and want_text has the same length because the edit pads with blanks and never grows
// the string.
struct EditCase {
  const char* name;
  std::string text;
  std::vector<PcKey> keys;
  int numeric, upper;
  std::string want_text;
  // Length up to the last non-blank character: "ab d " gives 4, since the inner blank counts, and
  // an all-blank field gives 0.
  int want_trimmed;
  // The key that ended the edit: a character code such as 13 for Enter, or a negative number for
  // an extended key, such as -72 for Up.
  int want_code;
};

// Rows without a final Enter check that a key ends the edit by itself. Typing "hello" into five
// cells ends on the 'o', and Left on the first cell ends with -75. The numeric row drops 'a' and
// 'x' from "-1a.5xE+2", leaving the seven characters "-1.5E+2". In alt_r_cursor_stays, "XY" moves
// the cursor to the third cell, Alt+R brings "hello" back, and 'Q' then replaces the first 'l',
// giving "heQlo".
const EditCase kEditCases[] = {
    {"enter_at_once", "ab d ", Press({kEnter}), 0, 0, "ab d ", 4, 13},
    {"fifth_char_ends_overwrite", "     ", Typed("hello"), 0, 0, "hello", 5, 'o'},
    {"backspace_at_first", "abc  ", Press({kBackspace}), 0, 0, "abc  ", 3, 8},
    {"left_at_first", "abc  ", Press({kLeft}), 0, 0, "abc  ", 3, -75},
    {"right_at_last", "abc", Press({kRight, kRight, kRight}), 0, 0, "abc", 3, -77},
    {"backspace_middle_pulls_left", "abcde", Press({kRight, kRight, kBackspace, kEnter}), 0, 0, "acde ", 4, 13},
    {"backspace_after_typing", "     ", Keys({Typed("ab"), {kBackspace, kEnter}}), 0, 0, "a    ", 1, 13},
    {"insert_on_second_cell", "abcde", Press({kIns, kRight, AsciiKey('X'), kEnter}), 0, 0, "aXbcd", 5, 13},
    {"insert_at_last_cell_ends", "abcde", Press({kIns, kEnd, AsciiKey('X')}), 0, 0, "abcdX", 5, 'X'},
    {"numeric_filter", "        ", Keys({Typed("-1a.5xE+2"), {kEnter}}), 1, 0, "-1.5E+2 ", 7, 13},
    {"numeric_small_e", "    ", Keys({Typed("2e3"), {kEnter}}), 1, 0, "2e3 ", 3, 13},
    {"numeric_passes_control_keys", "ab", Press({kEsc}), 1, 0, "ab", 2, 27},
    {"upper_case_draw_and_type", "ab      ", Press({kEnd, AsciiKey('x'), AsciiKey('1'), kEnter}), 0, 1,
     "ABX1    ", 4, 13},
    {"upper_case_ending_code", "  ", Typed("ab"), 0, 1, "AB", 2, 'B'},
    {"alt_c_then_esc", "hello", Press({kAltC, kEsc}), 0, 0, "     ", 0, 27},
    {"alt_c_then_type", "hello", Press({kRight, kAltC, AsciiKey('z'), kEnter}), 0, 0, "z    ", 1, 13},
    {"alt_r_restores_text", "hello", Keys({Typed("XY"), {kAltR, kEnter}}), 0, 0, "hello", 5, 13},
    {"alt_r_cursor_stays", "hello", Keys({Typed("XY"), {kAltR, AsciiKey('Q'), kEnter}}), 0, 0, "heQlo", 5, 13},
    {"end_after_text", "abc     ", Press({kEnd, AsciiKey('Z'), kEnter}), 0, 0, "abcZ    ", 4, 13},
    {"end_on_full_field", "abcdefgh", Press({kEnd, AsciiKey('Z')}), 0, 0, "abcdefgZ", 8, 'Z'},
    {"end_on_blank_field", "        ", Press({kEnd, AsciiKey('Z'), kEnter}), 0, 0, "Z       ", 1, 13},
    {"nul_counts_as_text", "ab\0  "s, Press({kEnd, AsciiKey('Z'), kEnter}), 0, 0, "ab\0Z "s, 4, 13},
    {"del_pulls_left", "abcde", Press({kRight, kDel, kEnter}), 0, 0, "acde ", 4, 13},
    {"del_at_last_cell", "abcde", Press({kEnd, kDel, kEnter}), 0, 0, "abcd ", 4, 13},
    {"home_then_type", "abcde", Press({kRight, kRight, kHome, AsciiKey('X'), kEnter}), 0, 0, "Xbcde", 5, 13},
    {"left_moves_back", "abcde", Press({kRight, kRight, kLeft, AsciiKey('X'), kEnter}), 0, 0, "aXcde", 5, 13},
    {"upper_half_characters", "   ", Press({AsciiKey(0x7F), AsciiKey(0xE9), kEnter}), 0, 1, "\x7f\xe9 ", 2, 13},
    {"tab", "ab", Press({AsciiKey(kAsciiTab)}), 0, 0, "ab", 2, 9},
    {"ctrl_a", "ab", Press({AsciiKey(1)}), 0, 0, "ab", 2, 1},
    {"up", "ab", Press({ExtendedKey(kScanUp)}), 0, 0, "ab", 2, -72},
    {"down", "ab", Press({ExtendedKey(kScanDown)}), 0, 0, "ab", 2, -80},
    {"pgup", "ab", Press({ExtendedKey(kScanPgUp)}), 0, 0, "ab", 2, -73},
    {"f1", "ab", Press({ExtendedKey(kScanF1)}), 0, 0, "ab", 2, -59},
    {"f10", "ab", Press({ExtendedKey(kScanF10)}), 0, 0, "ab", 2, -68},
    {"alt_equals", "ab", Press({ExtendedKey(kScanAltEquals)}), 0, 0, "ab", 2, -131},
};

// googletest builds a new fixture object for each row, so a row that leaves insert mode on doesn't
// affect the next.
class EditFieldTest : public ScreenTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditFieldTest, ScriptGivesTextLengthAndKey) {
  const EditCase& c = GetParam();
  // The pattern gives the cells beside the field known contents, which the last two checks compare
  // against.
  FillPattern();
  console.AddKeys(c.keys);
  std::string text = c.text;
  // No row expects -5 or 0 here, so an output left unwritten fails the test. The 0 in code also
  // asks for a fresh edit; 1 and 2 in its low byte ask for a resume.
  std::int16_t trimmed = -5, code = 0;
  EditField(tk, text, trimmed, code, c.numeric, c.upper, kDone, kEdit, kRow, kCol);
  EXPECT_EQ(text, c.want_text);
  EXPECT_EQ(trimmed, c.want_trimmed);
  EXPECT_EQ(code, c.want_code);
  // A key still queued would mean that the edit ended before the script did.
  EXPECT_EQ(console.KeysLeft(), 0u);
  // The screen holds the returned text in the done attribute; the cells around it stay.
  EXPECT_EQ(RowText(kRow, kCol, kCol + static_cast<int>(text.size()) - 1), c.want_text);
  for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(At(kRow, kCol + static_cast<int>(i)).attr, kDone);
  // The neighbours are the cells just outside the field: for "abc" at column 10 the field covers
  // 10 to 12, and columns 9 and 13 must be untouched.
  EXPECT_EQ(At(kRow, kCol - 1), PatternCell(kRow, kCol - 1));
  EXPECT_EQ(At(kRow, kCol + static_cast<int>(text.size())),
            PatternCell(kRow, kCol + static_cast<int>(text.size())));
}

// googletest needs the generated names to be unique within the suite and made of letters, digits
// and underscores, so keep to that when adding rows.
INSTANTIATE_TEST_SUITE_P(Keys, EditFieldTest, ::testing::ValuesIn(kEditCases),
                         test::CaseName());

TEST_F(ScreenTest, EditFieldShowsEditAttributeAndCursorInField) {
  console.AddKeys({kRight, kEnter});
  std::string text = "abc";
  std::int16_t trimmed = 0, code = 0;
  EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);
  // The console records one snapshot per key read, taken before that key acts: seen[0] is the
  // freshly drawn field and seen[1] the state after Right.
  ASSERT_EQ(console.seen.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    // Snapshot cells are one flat array of 80-column rows, so row 2, column 10 is index 1 * 80 + 9
    // = 89.
    EXPECT_EQ(console.seen[0].cells[(kRow - 1) * 80 + kCol - 1 + i].attr, kEdit);
  }
  EXPECT_EQ(console.seen[0].cursor_row, kRow - 1);
  EXPECT_EQ(console.seen[0].cursor_col, kCol - 1);
  // Cursor positions count from 0 while kCol counts from 1, so a value of kCol is the field's
  // second cell.
  EXPECT_EQ(console.seen[1].cursor_col, kCol);
  // The cursor stays where the edit ended.
  EXPECT_EQ(screen.cursor_col, kCol);
  EXPECT_EQ(tk.field.saved_col, kCol);
}

struct StyleCase {
  const char* name;
  CursorStyle before;  // the cursor's style before the call
  bool insert;         // the mode the edit starts in
};

const StyleCase kStyleCases[] = {
    {"hidden_starts_overwrite", CursorStyle::kHidden, false},
    {"normal_starts_overwrite", CursorStyle::kNormal, false},
    {"insert_starts_insert", CursorStyle::kInsert, true},
};

class CursorStyleTest : public ScreenTest, public ::testing::WithParamInterface<StyleCase> {};

// Ins toggles the mode, so seen[0] shows the starting mode and seen[1] the opposite one.
TEST_P(CursorStyleTest, ModeFromStyleAndStyleBackAfterTheEdit) {
  const StyleCase& s = GetParam();
  screen.cursor_style = s.before;
  console.AddKeys({kIns, kEnter});
  std::string text = "abc";
  std::int16_t trimmed = 0, code = 0;
  EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);
  ASSERT_EQ(console.seen.size(), 2u);
  const CursorStyle insert = CursorStyle::kInsert, overwrite = CursorStyle::kNormal;
  EXPECT_EQ(console.seen[0].cursor_style, s.insert ? insert : overwrite);
  EXPECT_EQ(console.seen[1].cursor_style, s.insert ? overwrite : insert);
  // The mode reached by the toggle stays in the field state, although the cursor's style is put
  // back.
  EXPECT_EQ(tk.field.InsertMode, s.insert ? 0 : 1);
  // The style found at the start is back after the edit.
  EXPECT_EQ(screen.cursor_style, s.before);
}

INSTANTIATE_TEST_SUITE_P(Styles, CursorStyleTest, ::testing::ValuesIn(kStyleCases), test::CaseName());

TEST_F(ScreenTest, ResumeAtSavedCursorWithoutRedrawing) {
  std::string text = "hello";
  std::int16_t trimmed = 0, code = 0;
  // 'H' replaces the first letter and Right moves on once more, so the edit stops on the third
  // cell with insert mode on.
  console.AddKeys({AsciiKey('H'), kRight, kIns, AsciiKey(1)});  // ends with Ctrl+A
  EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);
  ASSERT_EQ(code, 1);
  EXPECT_EQ(text, "Hello");

  // Something changes the field on screen between the calls; the resume does not redraw.
  WriteText(screen, 21, 1, "junk", 0x07);
  // Only the characters change here. The resumed edit takes its text from these cells, not from
  // the string.
  for (int i = 0; i < 5; ++i) At(kRow, kCol + i).ch = "ZYXWV"[i];
  console.seen.clear();
  console.AddKeys({AsciiKey('q'), kEnter});
  code = 1;
  // Row 9 and column 40 are ignored, because code 1 resumes at the saved position; the new edit
  // attribute 0x4E does take effect.
  EditField(tk, text, trimmed, code, 0, 0, kDone, 0x4E, 9, 40);
  ASSERT_EQ(console.seen.size(), 2u);
  EXPECT_EQ(console.seen[0].cursor_row, kRow - 1);
  EXPECT_EQ(console.seen[0].cursor_col, kCol + 1);
  EXPECT_EQ(console.seen[0].cells[(kRow - 1) * 80 + kCol - 1].attr, 0x4E);
  // Insert mode carried over from the first call: q pushes the rest right.
  EXPECT_EQ(text, "ZYqXW");
  EXPECT_EQ(code, 13);
  EXPECT_EQ(trimmed, 5);
}

// Del shows where the cursor landed. The field covers columns 10 to 14: column 12 removes 'c', 3
// and 0 fall back to the first cell and remove 'a', and 60 stops at the last cell and removes 'e'.
TEST_F(ScreenTest, ResumeAtGivenColumnIsClampedIntoField) {
  struct Case {
    int col;
    std::string want;
  } cases[] = {{12, "abde "}, {10, "bcde "}, {3, "bcde "}, {14, "abcd "}, {60, "abcd "}, {0, "bcde "}};
  for (const Case& c : cases) {
    std::string text = "abcde";
    std::int16_t trimmed = 0, code = 0;
    // This first edit sets up the field that the second call resumes.
    console.AddKeys({kEsc});
    EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);
    console.AddKeys({kDel, kEnter});
    // The low byte of 0x102 is 2, which resumes at the column passed in; the high byte must not
    // matter.
    code = 0x102;  // only the low byte chooses the start
    EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, c.col);
    EXPECT_EQ(text, c.want) << c.col;
  }
}

TEST_F(ScreenTest, ResumeWithoutFieldStartsFresh) {
  std::string text = "new";
  // Code 1 asks for a resume, but no edit has run in this test, so the text must be drawn as in a
  // fresh start.
  std::int16_t trimmed = 0, code = 1;
  console.AddKeys({kEnter});
  EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);
  EXPECT_EQ(RowText(kRow, kCol, kCol + 2), "new");
  EXPECT_EQ(code, 13);
}

TEST_F(ScreenTest, ResumeWithShorterTextStaysInsideIt) {
  // Texts longer than a short-string buffer, so a write past the end would be caught.
  std::string text(40, 'w');
  std::int16_t trimmed = 0, code = 0;
  console.AddKeys({AsciiKey(1)});
  EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);
  std::string shorter(20, 's');
  // Alt+R replaces the 'w's still on screen with the 20 characters given now. The field keeps its
  // earlier width of 40, so the other 20 cells turn blank.
  console.AddKeys({kAltR, kEnter});
  code = 1;
  EditField(tk, shorter, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);
  EXPECT_EQ(shorter, std::string(20, 's'));
  EXPECT_EQ(RowText(kRow, kCol, kCol + 39), std::string(20, 's') + std::string(20, ' '));
  EXPECT_EQ(trimmed, 20);
}

TEST_F(ScreenTest, EmptyTextReturnsAtOnce) {
  std::string text = "abc";
  std::int16_t trimmed = 0, code = 0;
  // A completed edit of three cells leaves a width behind, which the empty call must not change.
  console.AddKeys({kEsc});
  EditField(tk, text, trimmed, code, 0, 0, kDone, kEdit, kRow, kCol);

  FillPattern();
  const auto before = screen.Cells();
  screen.HideCursor();
  // This key must stay queued, which shows that the empty call returns without reading input.
  console.AddKeys({AsciiKey('x')});
  std::string empty;
  trimmed = 42;
  code = 0;
  EditField(tk, empty, trimmed, code, 0, 0, kDone, kEdit, 7, 30);
  EXPECT_EQ(console.KeysLeft(), 1u);
  EXPECT_EQ(trimmed, 42);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(screen.Cells(), before);
  EXPECT_TRUE(screen.CursorHidden());
  EXPECT_EQ(tk.field.width, 3);  // the last field's width stays; its position moved
  // Column 30 is stored counting from 0, as 29.
  EXPECT_EQ(tk.field.first_col, 29);
}

TEST_F(ScreenTest, StuffedKeyIsTheFirstKey) {
  console.AddKeys({kEnter});
  // Enter is already waiting on the console, yet the stuffed '7' must be read before it. In the
  // other order the edit would end with a blank field and a length of 0.
  StuffKeys(tk, "7");
  std::string text = "     ";
  std::int16_t trimmed = 0, code = 0;
  EditField(tk, text, trimmed, code, 1, 0, kDone, kEdit, kRow, kCol);
  EXPECT_EQ(text, "7    ");
  EXPECT_EQ(trimmed, 1);
  EXPECT_EQ(code, 13);
}

}  // namespace
}  // namespace fundlark::test
