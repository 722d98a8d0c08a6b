// Choosing, reading and writing the worksheet and category files. Cells are (column, row).
#include "run/sheet_files.h"

#include <exception>

#include "run/sheet_reader.h"
#include "screen/rect_ops.h"
#include "screen/dos_services.h"
#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {

// The last row a category may take: the sentinel needs the row after it.
constexpr int kLastCategoryRow = MaxRow - 1;

// The name the category file is opened by; the file services match it to "budget.cat"
// in any letter case.
constexpr const char* kCategoryOpenName = "budget.CAT";

// True for a number as a script or another spreadsheet writes it: an optional sign,
// digits, and at most one point with at most two digits after it.
bool IsPlainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  int after_point = -1;  // -1: no point yet
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      if (after_point >= 0 && ++after_point > 2) return false;
    } else if (c == '.' && after_point < 0) {
      after_point = 0;
    } else {
      return false;
    }
  }
  return digits > 0;
}

// Puts a value field into its cell. A cell that then holds a plain number gets the
// system's amount text, so that "25" counts as 25.00 and not as 25 cents; the test is on
// the cell as the writer will save it (cut to ten characters, blanks and NULs trimmed), so
// a worksheet saved and loaded again holds the very same cells. Any other text stays as
// it stands, followed by the blank amounts end in.
void PutValue(Worksheet& sheet, int col, int row, const std::string& value) {
  sheet.PutRight(col, row, value + " ");
  const std::string number = TrimBlanks(sheet.Cell(col, row));
  if (!IsPlainNumber(number)) return;
  const CentsResult cents = EntryCents(number);
  if (cents.ok && FitsCell(cents.cents)) sheet.PutRight(col, row, MoneyCell(cents.cents));
}

// The file's bytes, or none when it cannot be read: such a file has no lines and no items.
std::string ReadOrEmpty(Files& files, const std::string& name) {
  try {
    if (auto bytes = files.ReadAll(name)) return *bytes;
  } catch (const std::exception&) {
  }
  return "";
}

}  // namespace

// An exception from the file service counts as a failed write, never as an escape.
bool WriteSaveFile(Files& files, const std::string& name, const std::string& bytes,
                   SaveFailures& failures) {
  WriteResult result;
  try {
    result = files.WriteAtomic(name, bytes);
  } catch (const std::exception& error) {
    result = WriteResult{false, error.what()};
  }
  if (!result.ok) failures.push_back({name, result.error});
  return result.ok;
}

// The named worksheet if its file exists, else "SprdSH.txt", else the category file.
void ChooseSheet(Toolkit& tk, Worksheet& sheet, std::string& sheet_name) {
  const std::string extension(kSheetExtension);
  if (!sheet_name.empty() && FileExists(tk, sheet_name + extension) != -1) sheet_name.clear();
  const std::string default_file = std::string(kDefaultSheetName) + extension;
  if (sheet_name.empty() && FileExists(tk, default_file) != 0) sheet_name = kDefaultSheetName;
  if (!sheet_name.empty()) {
    LoadWorksheet(tk, sheet, sheet_name + extension);
  } else {
    LoadCategories(tk, sheet);
  }
}

// A file that cannot be opened reads as an empty one.
void LoadWorksheet(Toolkit& tk, Worksheet& sheet, const std::string& name) {
  ReadWorksheetBytes(sheet, ReadOrEmpty(tk.files(), name));
}

// Lines 1 to 3 are the title, the blank row and the headings, which start-up and the
// editor make; items from line 4 on fill the rows, fourteen to a row, each row begun by a
// non-empty label. Reading stops when the grid has no row left for a category.
void ReadWorksheetBytes(Worksheet& sheet, std::string_view bytes) {
  SheetReader reader(bytes);
  for (int line = 0; line < 3; ++line) reader.ReadLine();
  int row = kHeadingRow;
  while (!reader.AtEnd() && row < kLastCategoryRow) {
    const std::string label = reader.ReadItem();
    if (label.empty()) continue;
    ++row;
    sheet.PutLeft(kLabelCol, row, label);
    // A blank label would be saved as an empty field, which the reader drops, shifting
    // every later field; the totals row keeps its own label instead.
    if (row == kTotalsRow && TrimBlanks(sheet.Cell(kLabelCol, row)).empty())
      sheet.PutLeft(kLabelCol, row, TotalsLabel);
    for (int col = kYtdCol; col <= LastCol; ++col) {
      const std::string value = reader.ReadItem();
      if (!value.empty()) PutValue(sheet, col, row, value);
    }
  }
  // A file without a TOTALS line keeps the TOTALS row start-up made, so that the sheet
  // can take categories and saves more than its fixed rows.
  sheet.LastRow = row < kTotalsRow ? kTotalsRow : row;
}

// Without a category file the sheet has no categories.
void LoadCategories(Toolkit& tk, Worksheet& sheet) {
  if (FileExists(tk, std::string(kCategoryFileName)) != 0) {
    ReadCategoryBytes(sheet, ReadOrEmpty(tk.files(), kCategoryOpenName));
  } else {
    sheet.LastRow = kTotalsRow;
  }
}

// Every non-empty item is one category label, in rows 5 on, as far as the grid goes.
void ReadCategoryBytes(Worksheet& sheet, std::string_view bytes) {
  SheetReader reader(bytes);
  int row = kTotalsRow;
  while (!reader.AtEnd() && row < kLastCategoryRow) {
    const std::string item = reader.ReadItem();
    if (item.empty()) continue;
    ++row;
    sheet.PutLeft(kLabelCol, row, item);
  }
  sheet.LastRow = row;
}

// The worksheet file text under base + ".txt".
bool SaveWorksheet(Files& files, const Worksheet& sheet, const std::string& base,
                   SaveFailures& failures) {
  return WriteSaveFile(files, base + std::string(kSheetExtension), WorksheetFileText(sheet),
                       failures);
}

// The category labels under "budget.cat".
bool SaveCategories(Files& files, const Worksheet& sheet, SaveFailures& failures) {
  return WriteSaveFile(files, std::string(kCategoryFileName), CategoryFileText(sheet), failures);
}

}  // namespace fundlark
