// The line editor driven by scripted keys: the key table, insert and overwrite, the numeric
// filter, clear and restore, the first key given by the caller, going on after an edit, the
// cursor and the attributes the field shows during and after the edit.
#include "screen/line_editor.h"

#include <string>
#include <vector>

#include "screen/rect_ops.h"
#include "screen_fixture.h"
#include "support/case_name.h"

namespace fundlark::test {
namespace {

using namespace std::string_literals;

// Scripted keys are queued in the console, a LineEditor edits one field of the in-memory screen,
// and the checks read the returned text, the key that ended the edit and the cells left behind.
// The console also records a frame for each key the editor waits for, so a test can look at the
// field in mid-edit. Keys must be queued before Edit is called, as the script is its only source
// of further input. The field is placed by 1-based row and column while the screen's cursor is
// 0-based, hence kRow - 1 and kCol - 1 in the cursor checks.
constexpr int kRow = 2;     // 1-based screen row of the field
constexpr int kCol = 10;    // 1-based screen column of its first cell
// Differs from kEdit, so a cell's attribute tells whether the field was last drawn during the edit
// or after it.
constexpr std::uint8_t kDone = 0x1F;
constexpr std::uint8_t kEdit = 0x70;

// The keys one after the other.
std::vector<PcKey> Press(std::initializer_list<PcKey> keys) { return keys; }

// The characters a numeric field of these tests takes.
bool NumberChar(std::uint8_t c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// The text's length sets the width, so trailing blanks in a case are free cells: "ab d " makes a
// field of five. The width has to be taken before the text is moved away; the initializers run in
// the order written.
LineSettings Field(std::string text, bool numeric = false) {
  return LineSettings{.row = kRow,
                      .col = kCol,
                      .width = static_cast<int>(text.size()),
                      .takes = numeric ? NumberChar : nullptr,
                      .edit_attr = kEdit,
                      .done_attr = kDone,
                      .text = std::move(text)};
}

struct EditCase {
  const char* name;
  std::string text;
  std::vector<PcKey> keys;
  bool numeric;
  // As long as the field itself, with blanks where characters were pulled left or cleared.
  std::string want_text;
  // A plain character can be the ending key too, when it fills the last cell.
  PcKey want_key;
};

// Inserting pushes the last character out: X on the second cell of "abcde" gives "aXbcd".
// Backspace with the cursor on c removes b and pulls the rest left, giving "acde ". End goes to
// the cell after the last non-blank character, or to the last cell when the field is full, where
// one more character ends the edit. Alt-R restores the text but not the cursor: after XY it is on
// the third cell, so Q makes "heQlo".
const EditCase kEditCases[] = {
    {"enter_at_once", "ab d ", Press({kEnter}), false, "ab d ", kEnter},
    {"fifth_char_ends_overwrite", "     ", Typed("hello"), false, "hello", AsciiKey('o')},
    {"backspace_at_first", "abc  ", Press({kBackspace}), false, "abc  ", kBackspace},
    {"left_at_first", "abc  ", Press({kLeft}), false, "abc  ", kLeft},
    {"right_at_last", "abc", Press({kRight, kRight, kRight}), false, "abc", kRight},
    {"backspace_middle_pulls_left", "abcde", Press({kRight, kRight, kBackspace, kEnter}), false, "acde ", kEnter},
    {"backspace_after_typing", "     ", Keys({Typed("ab"), {kBackspace, kEnter}}), false, "a    ", kEnter},
    {"insert_on_second_cell", "abcde", Press({kIns, kRight, AsciiKey('X'), kEnter}), false, "aXbcd", kEnter},
    {"insert_at_last_cell_ends", "abcde", Press({kIns, kEnd, AsciiKey('X')}), false, "abcdX", AsciiKey('X')},
    {"numeric_filter", "        ", Keys({Typed("-1a.5xE+2"), {kEnter}}), true, "-1.5E+2 ", kEnter},
    {"numeric_small_e", "    ", Keys({Typed("2e3"), {kEnter}}), true, "2e3 ", kEnter},
    {"numeric_passes_control_keys", "ab", Press({kEsc}), true, "ab", kEsc},
    {"alt_c_then_esc", "hello", Press({kAltC, kEsc}), false, "     ", kEsc},
    {"alt_c_then_type", "hello", Press({kRight, kAltC, AsciiKey('z'), kEnter}), false, "z    ", kEnter},
    {"alt_r_restores_text", "hello", Keys({Typed("XY"), {kAltR, kEnter}}), false, "hello", kEnter},
    {"alt_r_cursor_stays", "hello", Keys({Typed("XY"), {kAltR, AsciiKey('Q'), kEnter}}), false, "heQlo", kEnter},
    {"end_after_text", "abc     ", Press({kEnd, AsciiKey('Z'), kEnter}), false, "abcZ    ", kEnter},
    {"end_on_full_field", "abcdefgh", Press({kEnd, AsciiKey('Z')}), false, "abcdefgZ", AsciiKey('Z')},
    {"end_on_blank_field", "        ", Press({kEnd, AsciiKey('Z'), kEnter}), false, "Z       ", kEnter},
    {"nul_counts_as_text", "ab\0  "s, Press({kEnd, AsciiKey('Z'), kEnter}), false, "ab\0Z "s, kEnter},
    {"del_pulls_left", "abcde", Press({kRight, kDel, kEnter}), false, "acde ", kEnter},
    {"del_at_last_cell", "abcde", Press({kEnd, kDel, kEnter}), false, "abcd ", kEnter},
    {"home_then_type", "abcde", Press({kRight, kRight, kHome, AsciiKey('X'), kEnter}), false, "Xbcde", kEnter},
    {"left_moves_back", "abcde", Press({kRight, kRight, kLeft, AsciiKey('X'), kEnter}), false, "aXcde", kEnter},
    {"upper_half_characters", "   ", Press({AsciiKey(0x7F), AsciiKey(0xE9), kEnter}), false, "\x7f\xe9 ", kEnter},
    {"tab", "ab", Press({kTab}), false, "ab", kTab},
    {"ctrl_a", "ab", Press({kCtrlA}), false, "ab", kCtrlA},
    {"up", "ab", Press({kUp}), false, "ab", kUp},
    {"down", "ab", Press({kDown}), false, "ab", kDown},
    {"pgup", "ab", Press({kPgUp}), false, "ab", kPgUp},
    {"f1", "ab", Press({kF1}), false, "ab", kF1},
    {"f10", "ab", Press({kF10}), false, "ab", kF10},
    {"alt_equals", "ab", Press({kAltEquals}), false, "ab", kAltEquals},
    {"one_half_is_alt_equals_in_numbers", "  ", Press({AsciiKey('5'), AsciiKey(kCharOneHalf)}), true, "5 ", kAltEquals},
    {"one_half_typed_in_text", "  ", Press({AsciiKey(kCharOneHalf), kEnter}), false, "\xab ", kEnter},
};

class LineEditorTest : public ScreenTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditorTest, ScriptGivesTextAndEndingKey) {
  const EditCase& c = GetParam();
  // The checks on the two neighbouring cells compare with PatternCell, which holds only once the
  // screen has been filled.
  FillPattern();
  console.AddKeys(c.keys);
  LineEditor field(screen, Field(c.text, c.numeric));
  const LineEnd end = field.Edit(console);
  EXPECT_EQ(end.text, c.want_text);
  EXPECT_EQ(end.key, c.want_key);
  // Catches an edit that ended too early, for instance on Ins or Alt-C, and left part of the
  // script unread.
  EXPECT_EQ(console.KeysLeft(), 0u);
  // The screen holds the text in the done attribute; the cells around it stay.
  const int last = kCol + static_cast<int>(c.text.size()) - 1;
  EXPECT_EQ(RowText(kRow, kCol, last), c.want_text);
  for (int col = kCol; col <= last; ++col) EXPECT_EQ(At(kRow, col).attr, kDone);
  // For a five-character text the field covers columns 10 to 14, so these are columns 9 and 15.
  EXPECT_EQ(At(kRow, kCol - 1), PatternCell(kRow, kCol - 1));
  EXPECT_EQ(At(kRow, last + 1), PatternCell(kRow, last + 1));
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorTest, ::testing::ValuesIn(kEditCases), test::CaseName());

TEST_F(ScreenTest, LineEditorShowsEditAttributeCursorAndMode) {
  screen.HideCursor();
  // Three keys give three frames, each taken before its key is handled: the first shows the field
  // as opened, the second the effect of Right, the third that of Ins. Enter's effect is in no
  // frame and is checked on the screen itself.
  console.AddKeys({kRight, kIns, kEnter});
  LineEditor field(screen, Field("abc"));
  field.Edit(console);
  ASSERT_EQ(console.seen.size(), 3u);
  for (int col = kCol; col < kCol + 3; ++col) EXPECT_EQ(console.seen[0].At(kRow, col).attr, kEdit);
  EXPECT_EQ(console.seen[0].cursor_row, kRow - 1);
  EXPECT_EQ(console.seen[0].cursor_col, kCol - 1);
  EXPECT_EQ(console.seen[0].cursor_style, CursorStyle::kNormal) << "every field opens in overwrite";
  EXPECT_EQ(console.seen[1].cursor_col, kCol);
  EXPECT_EQ(console.seen[2].cursor_style, CursorStyle::kInsert);
  // The cursor stays where the edit ended, hidden.
  EXPECT_EQ(screen.cursor_col, kCol);
  EXPECT_TRUE(screen.CursorHidden());
}

TEST_F(ScreenTest, LineEditorTakesTheOpeningKeyFirst) {
  console.AddKeys({kEnter});
  LineEditor field(screen, Field("     ", true));
  // The 7 goes through the field like a typed key, and only then does the editor wait. The one
  // recorded frame, taken while waiting for Enter, therefore already shows it.
  const LineEnd end = field.Edit(console, AsciiKey('7'));
  EXPECT_EQ(end.text, "7    ");
  EXPECT_EQ(end.key, kEnter);
  ASSERT_EQ(console.seen.size(), 1u) << "the opening key is not waited for";
  EXPECT_EQ(console.seen[0].RowText(kRow, kCol, kCol), "7");
}

// How the field opens: the first character replacing the text, the cursor after the text in
// insert mode, a most length with a beep for each character past it.
TEST_F(ScreenTest, LineEditorOpeningSettings) {
  // With a most length of 4, e and f of "abcdef" are refused with a beep each. Inserting x into a
  // full "abcd" beeps once; Del then makes room and y gives "ybcd". In the Backspace case End
  // stands on the closing bracket, Backspace removes the n before it, and X overwrites the
  // bracket, which has moved one cell left.
  const struct {
    const char* name;
    LineSettings settings;
    std::vector<PcKey> keys;
    std::string want_text;
    int want_beeps;
  } cases[] = {
      {"typed first replaces", {.text = "C12 [Jan]", .first_key_replaces = true},
       Keys({Typed("D5"), {kEnter}}), "D5       ", 0},
      {"Right first edits", {.text = "C12 [Jan]", .first_key_replaces = true},
       Keys({{kRight}, Typed("5"), {kEnter}}), "C52 [Jan]", 0},
      {"Backspace first edits", {.text = "C12 [Jan]", .first_key_replaces = true},
       Keys({{kEnd, kBackspace}, Typed("X"), {kEnter}}), "C12 [JaX ", 0},
      {"only the first key replaces", {.text = "C12", .first_key_replaces = true},
       Keys({Typed("ab"), {kHome}, Typed("x"), {kEnter}}), "xb ", 0},
      {"after the text, inserting", {.text = "612.40", .cursor_at_end = true, .insert = true},
       Keys({{kBackspace}, Typed("5"), {kHome}, Typed("1"), {kEnter}}), "1612.45", 0},
      {"most length", {.text = "", .max_length = 4}, Keys({Typed("abcdef"), {kEnter}}), "abcd    ", 2},
      {"most length, inserting", {.text = "abcd", .insert = true, .max_length = 4},
       Keys({Typed("x"), {kDel}, Typed("y"), {kEnter}}), "ybcd    ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table leaves out place and width, so they are filled in on a copy.
    LineSettings settings = c.settings;
    settings.row = kRow;
    settings.col = kCol;
    // The expected text decides the width, so it must be padded to the whole field: "abcd    "
    // gives eight cells although the text starts empty.
    settings.width = static_cast<int>(c.want_text.size());
    // All cases share one console whose count runs on, so only the difference belongs to this
    // case.
    const int beeps = console.beeps();
    console.AddKeys(c.keys);
    const LineEnd end = LineEditor(screen, settings).Edit(console);
    EXPECT_EQ(end.text, c.want_text);
    EXPECT_EQ(console.beeps() - beeps, c.want_beeps);
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

// A second edit goes on at the cursor, in the mode, with the text the editor holds: what
// happened to the screen's cells meanwhile is drawn over, and Alt-R puts back the text as
// the second edit found it.
TEST_F(ScreenTest, LineEditorGoesOnFromItsOwnText) {
  LineEditor field(screen, Field("hello"));
  // H overwrites the first letter, Right moves on to the third cell, Ins turns on insert mode, and
  // Ctrl-A ends the edit with all of that in place.
  console.AddKeys({AsciiKey('H'), kRight, kIns, kCtrlA});
  ASSERT_EQ(field.Edit(console).text, "Hello");

  // Spoils the cells behind the editor's back: had the second edit read its text from the screen,
  // its first frame would show ZYXWV.
  for (int i = 0; i < 5; ++i) At(kRow, kCol + i).ch = "ZYXWV"[i];
  // Drops the first edit's frames, so that index 0 is the opening of the second.
  console.seen.clear();
  console.AddKeys({AsciiKey('q'), kAltR, AsciiKey('r'), kEnter});
  // From "Hello" with the cursor on the third cell, q is inserted and pushes out the o: "Heqll".
  // Alt-R brings back "Hello" with its capital H, not the "hello" of the constructor, and r goes
  // in on the fourth cell: "Helrl".
  const LineEnd end = field.Edit(console);
  ASSERT_EQ(console.seen.size(), 4u);
  EXPECT_EQ(console.seen[0].RowText(kRow, kCol, kCol + 4), "Hello");
  EXPECT_EQ(console.seen[0].cursor_col, kCol + 1) << "0-based: on the third cell";
  EXPECT_EQ(console.seen[0].cursor_style, CursorStyle::kInsert);
  EXPECT_EQ(console.seen[1].RowText(kRow, kCol, kCol + 4), "Heqll") << "insert carried over";
  EXPECT_EQ(end.text, "Helrl") << "Alt-R gave back Hello; the cursor stayed after q";
  EXPECT_EQ(RowText(kRow, kCol, kCol + 4), "Helrl");
}

}  // namespace
}  // namespace fundlark::test
