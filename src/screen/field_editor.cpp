// The single-line field editor: the field's screen cells are its edit buffer, keys come
// from the console (type-ahead first), and the state between calls lives in tk.field.
#include "screen/field_editor.h"

#include <algorithm>

#include "platform/pc_key.h"
#include "screen/adapter.h"
#include "screen/video_access.h"

namespace fundlark {
namespace {

struct CursorShape {
  std::uint8_t start, end;
};

// Insert is a block over the lower half of the cell, overwrite an underline; displays with
// 14-line cells (the monochrome adapter and the Hercules card) use taller scan-line numbers.
CursorShape ShapeFor(AdapterCode code, bool insert) {
  const bool tall_cells = code == AdapterCode::kMonochrome || code == AdapterCode::kHercules;
  if (insert) return tall_cells ? CursorShape{6, 13} : CursorShape{3, 7};
  return tall_cells ? CursorShape{12, 13} : CursorShape{6, 7};
}

// The characters a number may be typed with, exponent letters included.
bool IsNumberChar(std::uint8_t c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// One call of the editor: the field's geometry from tk.field and the cursor column.
class FieldRun {
 public:
  explicit FieldRun(Toolkit& tk) : tk_(tk), f_(tk.field) {}

  std::uint8_t row = 0;  // 0-based cursor row: the field's row
  std::uint8_t col = 0;  // 0-based cursor column inside the field

  // Byte offset of a column of the field's row: row times stride in 8-bit operands.
  std::size_t CellOffsetOf(std::uint8_t column) const {
    return static_cast<std::uint16_t>(row * f_.row_stride + 2 * column);
  }
  std::size_t NthCell(int i) const { return f_.start_offset + 2 * static_cast<std::size_t>(i); }

  std::uint8_t Upcase(std::uint8_t c) const {
    return (f_.upper_case == 1 && c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c & ~0x20) : c;
  }

  void SetShape() {
    const CursorShape shape = ShapeFor(tk_.MonitorType, f_.InsertMode != 0);
    tk_.video().cursor_start = shape.start;
    tk_.video().cursor_end = shape.end;
  }

  // Sets the attribute byte of every cell of the field.
  void PaintField(std::uint8_t attr) {
    for (int i = 0; i < f_.width; ++i) {
      std::size_t dest = NthCell(i) + 1;
      WriteCharSafe(tk_, tk_.RetracePort, dest, attr);
    }
  }

  // Writes bytes of the text into the field in the editing attribute; cells past the
  // text's end (a resume with a shorter text) get blanks.
  void DrawText(const std::string& text) {
    std::size_t dest = f_.start_offset;
    for (int i = 0; i < f_.width; ++i) {
      const std::uint8_t c =
          i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : kBlank;
      WriteCellSafe(tk_, tk_.RetracePort, dest, CellWord(Upcase(c), f_.edit_attr));
    }
  }

  // Pulls the cells right of the cursor one cell left and blanks the last cell's character.
  void DeleteAtCursor() {
    const int count = static_cast<std::uint8_t>(f_.last_col - col);
    std::size_t dest = CellOffsetOf(col);
    std::size_t source = dest + 2;
    CopyCellsSafe(tk_, tk_.RetracePort, source, dest, count, CopyDirection::kForward);
    WriteCharSafe(tk_, tk_.RetracePort, dest, kBlank);
  }

  // Pushes the cells from the cursor up to the one before the last one cell right.
  void OpenGapAtCursor() {
    const int count = static_cast<std::uint8_t>(f_.last_col - col);
    std::size_t dest = CellOffsetOf(f_.last_col);
    std::size_t source = dest - 2;
    CopyCellsSafe(tk_, tk_.RetracePort, source, dest, count, CopyDirection::kBackward);
  }

  // Blank cells at the field's end (20h only; a NUL counts as text): the trimmed length,
  // and the column after the last character (the last cell when the field is full).
  std::int16_t TextEnd(std::uint8_t& end_col) {
    int trimmed = f_.width;
    while (trimmed > 0) {
      std::size_t source = NthCell(trimmed - 1);
      if (ReadCharSafe(tk_, tk_.RetracePort, source) != kBlank) break;
      --trimmed;
    }
    if (trimmed == 0) {
      end_col = f_.first_col;
    } else if (trimmed == f_.width) {
      end_col = f_.last_col;
    } else {
      end_col = static_cast<std::uint8_t>(f_.first_col + trimmed);
    }
    return static_cast<std::int16_t>(trimmed);
  }

  // Clears the field to blanks in the editing attribute.
  void ClearField() {
    std::size_t dest = f_.start_offset;
    FillCellsSafe(tk_, tk_.RetracePort, dest, CellWord(kBlank, f_.edit_attr), f_.width);
  }

  // The field's characters into the text, as many as both have.
  void CopyOut(std::string& text) {
    const int count = std::min<int>(f_.width, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i) {
      std::size_t source = NthCell(i);
      text[static_cast<std::size_t>(i)] =
          static_cast<char>(ReadCellSafe(tk_, tk_.RetracePort, source) & 0xFF);
    }
  }

 private:
  Toolkit& tk_;
  FieldState& f_;
};

}  // namespace

// Edits the field until a key ends it; see field_editor.h for the arguments.
void EditField(Toolkit& tk, std::string& text, std::int16_t& trimmed_length,
               std::int16_t& key_code, int numeric_only, int upper_case, int done_attr,
               int edit_attr, int row, int col) {
  FieldState& f = tk.field;
  VideoMemory& video = tk.video();
  FieldRun run(tk);
  const std::uint8_t mode = LowByte(key_code);

  if ((mode == kResumeAtSaved || mode == kResumeAtColumn) && f.width != 0) {
    run.row = f.saved_row;
    run.col = f.saved_col;
    if (mode == kResumeAtColumn) {
      run.col = static_cast<std::uint8_t>(LowByte(col) - 1);
      run.col = std::clamp(run.col, f.first_col, std::max(f.first_col, f.last_col));
    }
    run.PaintField(LowByte(edit_attr));
  } else {
    EnsureDetected(tk);
    f.row_stride = BytesPerRow(tk);
    f.saved_shape_start = video.cursor_start;
    f.saved_shape_end = video.cursor_end;
    // A cursor four or more scan lines tall means insert; the hidden shape means overwrite.
    const auto height = static_cast<std::int8_t>(video.cursor_end - video.cursor_start);
    f.InsertMode = height >= 4 ? 1 : 0;
    run.row = static_cast<std::uint8_t>(LowByte(row) - 1);
    f.first_col = f.last_col = static_cast<std::uint8_t>(LowByte(col) - 1);
    f.start_offset = static_cast<std::uint16_t>(run.CellOffsetOf(f.first_col));
    f.upper_case = LowByte(upper_case);
    f.edit_attr = LowByte(edit_attr);
    if (text.empty()) {
      video.cursor_start = f.saved_shape_start;
      video.cursor_end = f.saved_shape_end;
      return;
    }
    // A field lies on one row, so it has at most 255 cells; a longer text keeps its tail.
    f.width = static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), 255));
    f.last_col = static_cast<std::uint8_t>(f.first_col + f.width - 1);
    run.DrawText(text);
    run.col = f.first_col;
  }

  run.SetShape();
  std::int16_t code = 0;
  for (;;) {
    video.SetCursor(run.row, run.col);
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
      if (LowByte(numeric_only) == 1 && !IsNumberChar(key.ascii)) continue;
      if (f.InsertMode != 0 && run.col != f.last_col) run.OpenGapAtCursor();
      const std::uint8_t ch = run.Upcase(key.ascii);
      std::size_t dest = run.CellOffsetOf(run.col);
      WriteCharSafe(tk, tk.RetracePort, dest, ch);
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
        run.SetShape();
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

  f.saved_row = run.row;
  f.saved_col = run.col;
  key_code = code;
  std::uint8_t unused_col = 0;
  trimmed_length = run.TextEnd(unused_col);
  run.CopyOut(text);
  run.PaintField(LowByte(done_attr));
  video.cursor_start = f.saved_shape_start;
  video.cursor_end = f.saved_shape_end;
}

}  // namespace fundlark
