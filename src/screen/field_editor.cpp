// The single-line field editor: the field's screen cells are its edit buffer, keys come
// from the console (type-ahead first), and the state between calls lives in tk.field.
#include "screen/field_editor.h"

#include <algorithm>

#include "platform/pc_key.h"
#include "screen/rect_ops.h"

namespace fundlark {
namespace {

// The characters a number may be typed with, exponent letters included.
bool IsNumberChar(std::uint8_t c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// One call of the editor: the field's geometry from tk.field and the cursor column.
class FieldRun {
 public:
  explicit FieldRun(Toolkit& tk) : screen_(tk.screen()), f_(tk.field) {}

  int col = 0;  // 0-based cursor column inside the field

  // The field's cell at a 0-based screen column of its row.
  ScreenCell& CellAtCol(int column) { return *screen_.CellAt(f_.row, column); }
  ScreenCell& NthCell(int i) { return CellAtCol(f_.first_col + i); }

  std::uint8_t Upcase(std::uint8_t c) const {
    return (f_.upper_case == 1 && c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c & ~0x20) : c;
  }

  void SetStyle() { screen_.cursor_style = f_.InsertMode != 0 ? CursorStyle::kInsert : CursorStyle::kNormal; }

  // Sets the attribute byte of every cell of the field.
  void PaintField(std::uint8_t attr) {
    for (int i = 0; i < f_.width; ++i) NthCell(i).attr = attr;
  }

  // Writes bytes of the text into the field in the editing attribute; cells past the
  // text's end (a resume with a shorter text) get blanks.
  void DrawText(const std::string& text) {
    for (int i = 0; i < f_.width; ++i) {
      const std::uint8_t c =
          i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]) : kBlank;
      NthCell(i) = ScreenCell{Upcase(c), f_.edit_attr};
    }
  }

  // Pulls the cells right of the cursor one cell left and blanks the last cell's character.
  void DeleteAtCursor() {
    for (int c = col; c < f_.last_col; ++c) CellAtCol(c) = CellAtCol(c + 1);
    CellAtCol(f_.last_col).ch = kBlank;
  }

  // Pushes the cells from the cursor up to the one before the last one cell right.
  void OpenGapAtCursor() {
    for (int c = f_.last_col; c > col; --c) CellAtCol(c) = CellAtCol(c - 1);
  }

  // Blank cells at the field's end (20h only; a NUL counts as text): the trimmed length,
  // and the column after the last character (the last cell when the field is full).
  std::int16_t TextEnd(int& end_col) {
    int trimmed = f_.width;
    while (trimmed > 0 && NthCell(trimmed - 1).ch == kBlank) --trimmed;
    if (trimmed == 0) {
      end_col = f_.first_col;
    } else if (trimmed == f_.width) {
      end_col = f_.last_col;
    } else {
      end_col = f_.first_col + trimmed;
    }
    return static_cast<std::int16_t>(trimmed);
  }

  // Clears the field to blanks in the editing attribute.
  void ClearField() {
    for (int i = 0; i < f_.width; ++i) NthCell(i) = ScreenCell{kBlank, f_.edit_attr};
  }

  // The field's characters into the text, as many as both have.
  void CopyOut(std::string& text) {
    const int count = std::min<int>(f_.width, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i) text[static_cast<std::size_t>(i)] = static_cast<char>(NthCell(i).ch);
  }

 private:
  Screen& screen_;
  FieldState& f_;
};

}  // namespace

// Edits the field until a key ends it; see field_editor.h for the arguments.
void EditField(Toolkit& tk, std::string& text, std::int16_t& trimmed_length,
               std::int16_t& key_code, int numeric_only, int upper_case, int done_attr,
               int edit_attr, int row, int col) {
  FieldState& f = tk.field;
  Screen& screen = tk.screen();
  FieldRun run(tk);
  const int mode = key_code & 0xFF;

  if ((mode == kResumeAtSaved || mode == kResumeAtColumn) && f.width != 0) {
    run.col = f.saved_col;
    if (mode == kResumeAtColumn) run.col = std::clamp(col - 1, f.first_col, std::max(f.first_col, f.last_col));
    run.PaintField(static_cast<std::uint8_t>(edit_attr));
  } else {
    // The insert cursor means insert; the normal and the hidden cursor mean overwrite.
    f.saved_style = screen.cursor_style;
    f.InsertMode = screen.cursor_style == CursorStyle::kInsert ? 1 : 0;
    f.row = std::clamp(row - 1, 0, kScreenRows - 1);
    f.first_col = f.last_col = std::clamp(col - 1, 0, kScreenCols - 1);
    f.upper_case = static_cast<std::uint8_t>(upper_case);
    f.edit_attr = static_cast<std::uint8_t>(edit_attr);
    if (text.empty()) return;
    // A field lies on one row: a longer text keeps what does not fit outside the field.
    f.width = std::min(static_cast<int>(text.size()), kScreenCols - f.first_col);
    f.last_col = f.first_col + f.width - 1;
    run.DrawText(text);
    run.col = f.first_col;
  }

  run.SetStyle();
  std::int16_t code = 0;
  for (;;) {
    screen.SetCursor(f.row, run.col);
    const PcKey key = tk.console().WaitKey();
    if (key.ascii == kAsciiBackspace) {
      if (run.col == f.first_col) {
        code = kAsciiBackspace;
        break;
      }
      --run.col;
      run.DeleteAtCursor();
      continue;
    }
    if (key.ascii != 0 && key.ascii < 0x20) {
      code = key.ascii;
      break;
    }
    if (key.ascii >= 0x20) {
      if (numeric_only == 1 && !IsNumberChar(key.ascii)) continue;
      if (f.InsertMode != 0 && run.col != f.last_col) run.OpenGapAtCursor();
      const std::uint8_t ch = run.Upcase(key.ascii);
      run.CellAtCol(run.col).ch = ch;
      if (run.col == f.last_col) {
        code = ch;
        break;
      }
      ++run.col;
      continue;
    }
    bool ends = false;
    switch (key.scan) {
      case kScanLeft:
        if (run.col == f.first_col) {
          ends = true;
        } else {
          --run.col;
        }
        break;
      case kScanRight:
        if (run.col == f.last_col) {
          ends = true;
        } else {
          ++run.col;
        }
        break;
      case kScanDel:
        run.DeleteAtCursor();
        break;
      case kScanHome:
        run.col = f.first_col;
        break;
      case kScanEnd:
        run.TextEnd(run.col);
        break;
      case kScanAltC:
        run.ClearField();
        run.col = f.first_col;
        break;
      case kScanAltR:
        run.DrawText(text);
        break;
      case kScanIns:
        f.InsertMode = f.InsertMode != 0 ? 0 : 1;
        run.SetStyle();
        break;
      default:
        ends = true;
        break;
    }
    if (ends) {
      code = static_cast<std::int16_t>(-key.scan);
      break;
    }
  }

  f.saved_col = run.col;
  key_code = code;
  int unused_col = 0;
  trimmed_length = run.TextEnd(unused_col);
  run.CopyOut(text);
  run.PaintField(static_cast<std::uint8_t>(done_attr));
  screen.cursor_style = f.saved_style;
}

}  // namespace fundlark
