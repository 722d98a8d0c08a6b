// Checks the fuzz targets share: the grid's invariants after loading or editing, a
// session over in-memory files and a scripted console, and the cell text as the writers
// keep it.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/scripted_console.h"
#include "platform/screen.h"
#include "run/session.h"
#include "support/memory_files.h"
#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"
#include "worksheet/worksheet.h"

namespace fundlark {

using test::MemoryFiles;

// The checks take no part in guiding the fuzzer: their comparisons are left uncounted.
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))

// The cell's bytes with the unprintable ones as \xNN, for reports.
inline std::string Escaped(std::string_view cell) {
  std::string out;
  for (const char c : cell) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// LastRow within 4..105, the sentinel in the row after it with nothing else in that row,
// every row below blank, row 0 and column 0 blank, and the title, blank and heading rows
// as start-up built them (the date, which the editor writes, aside).
FUZZ_UNTRACED inline void CheckGrid(const Worksheet& sheet) {
  FUZZ_CHECK(sheet.LastRow >= kTotalsRow && sheet.LastRow <= MaxRow - 1);
  static const Worksheet fixed = [] {
    Worksheet w;
    BuildFixedRows(w);
    PlaceEndRow(w);  // LastRow 4: the sentinel row's form in row 5
    return w;
  }();
  static const std::string blanks(kGridBytes, ' ');
  const char* bytes = sheet.Bytes();
  const auto same = [](const char* a, const char* b, std::size_t n) {
    return std::memcmp(a, b, n) == 0;
  };
  const auto row_at = [](const char* grid, int row) { return grid + Worksheet::RowOffset(row); };
  FUZZ_CHECK(same(row_at(bytes, 0), blanks.data(), kRowBytes));
  FUZZ_CHECK(same(row_at(bytes, kTitleRow), row_at(fixed.Bytes(), kTitleRow), 2 * kRowBytes));
  FUZZ_CHECK(same(row_at(bytes, kHeadingRow), blanks.data(), CellWidth));
  FUZZ_CHECK(same(row_at(bytes, kHeadingRow) + 2 * CellWidth,
                  row_at(fixed.Bytes(), kHeadingRow) + 2 * CellWidth, kRowBytes - 2 * CellWidth));
  for (int row = kTotalsRow; row <= sheet.LastRow; ++row) {
    FUZZ_CHECK(same(row_at(bytes, row), blanks.data(), CellWidth));
  }
  const int sentinel = sheet.LastRow + 1;
  FUZZ_CHECK(same(row_at(bytes, sentinel), row_at(fixed.Bytes(), kFirstCategoryRow), kRowBytes));
  FUZZ_CHECK(same(row_at(bytes, sentinel + 1), blanks.data(),
                  static_cast<std::size_t>(MaxRow - sentinel) * kRowBytes));
}

// The worksheet read back from the file written for `saved` holds the same rows, the same
// text in every cell of rows 4 to the sentinel as the writer trims it, and the same amount
// in every value cell.
inline void CheckReadBack(const Worksheet& saved, const Worksheet& reloaded) {
  FUZZ_CHECK(reloaded.LastRow == saved.LastRow);
  for (int row = kTotalsRow; row <= saved.LastRow + 1; ++row) {
    for (int col = kLabelCol; col <= LastCol; ++col) {
      const std::string_view before = saved.Cell(col, row);
      const std::string_view after = reloaded.Cell(col, row);
      const bool same_text = TrimmedCell(after) == TrimmedCell(before);
      const CentsResult counted_before = CellCents(before);
      const CentsResult counted_after = CellCents(after);
      const bool same_amount = col == kLabelCol || (counted_before.ok == counted_after.ok &&
                                                    counted_before.cents == counted_after.cents);
      if (!same_text || !same_amount) {
        std::fprintf(stderr, "cell (%d, %d) saved as [%s], read back as [%s]\n", col, row,
                     Escaped(before).c_str(), Escaped(after).c_str());
        FUZZ_CHECK(!"the saved cell reads back the same");
      }
    }
  }
}

// A category label as the category file keeps it: the blanks around it carry nothing,
// since the reader skips those in front and the cell pads behind.
FUZZ_UNTRACED inline std::string_view LabelText(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  return cell;
}

// The categories read back from the category file written for `saved`: the same rows, each
// with the same label.
inline void CheckCategoriesReadBack(const Worksheet& saved, const Worksheet& reloaded) {
  FUZZ_CHECK(reloaded.LastRow == saved.LastRow);
  for (int row = kFirstCategoryRow; row <= saved.LastRow; ++row) {
    if (LabelText(reloaded.Cell(kLabelCol, row)) !=
        LabelText(saved.Cell(kLabelCol, row))) {
      std::fprintf(stderr, "label of row %d saved as [%s], read back as [%s]\n", row,
                   Escaped(saved.Cell(kLabelCol, row)).c_str(),
                   Escaped(reloaded.Cell(kLabelCol, row)).c_str());
      FUZZ_CHECK(!"the saved label reads back the same");
    }
  }
}

// One run's platform: the screen, a scripted console and files in memory, and the
// session over them.
struct Headless {
  explicit Headless(const std::string& command_tail)
      : session(Platform{screen, console, files}, command_tail) {}
  Screen screen;
  ScriptedConsole console{screen};
  MemoryFiles files;
  Session session;
};

}  // namespace fundlark
