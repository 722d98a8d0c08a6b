// The bytes of the worksheet file and the category file, and the worksheet's user content.
#include "worksheet/sheet_text.h"

#include <algorithm>
#include <string_view>

namespace fundlark {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The cell without its leading and trailing blanks and NUL bytes.
std::string_view TrimCell(std::string_view cell) {
  const auto is_pad = [](char c) { return c == ' ' || c == '\0'; };
  std::size_t begin = 0;
  std::size_t end = cell.size();
  while (begin < end && is_pad(cell[begin])) ++begin;
  while (end > begin && is_pad(cell[end - 1])) --end;
  return cell.substr(begin, end - begin);
}

// True when the reader would not take the text back as one field: it holds a field or line
// separator, or (after the blanks the reader skips) begins with a double quote.
bool NeedsQuotes(std::string_view text) {
  if (text.find_first_of(",\r\n") != std::string_view::npos) return true;
  const std::size_t first = text.find_first_not_of(' ');
  return first != std::string_view::npos && text[first] == '"';
}

// Encloses the text in double quotes. The reader ends a quoted field at the next double
// quote, so inner double quotes cannot survive and become single quotes.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  out.append(text);
  std::replace(out.begin() + 1, out.end(), '"', '\'');
  out += '"';
  return out;
}

// One field as the reader will take it back.
std::string Field(std::string_view text) {
  return NeedsQuotes(text) ? Quoted(text) : std::string(text);
}

// The rows the writers cover: up to LastRow, never past the grid.
int LastWrittenRow(const Worksheet& sheet) { return std::min(sheet.LastRow, MaxRow); }

}  // namespace

// Rows 1 to LastRow, fields joined by commas. A blank category label is written as a
// quoted blank, since the reader drops an empty label and would shift the rows after it.
std::string WorksheetFileText(const Worksheet& sheet) {
  std::string out;
  const int last = LastWrittenRow(sheet);
  for (int row = kTitleRow; row <= last; ++row) {
    const std::string_view label = TrimCell(sheet.Cell(kLabelCol, row));
    if (label.empty() && row >= kFirstCategoryRow) {
      out += "\" \"";
    } else {
      out += Field(label);
    }
    for (int col = kYtdCol; col <= LastCol; ++col) {
      out += ',';
      out += Field(TrimCell(sheet.Cell(col, row)));
    }
    out += kLineEnd;
  }
  return out;
}

// One line per category row: the label cell's ten characters, quoted when the reader
// would split it or strip a leading double quote.
std::string CategoryFileText(const Worksheet& sheet) {
  std::string out;
  const int last = LastWrittenRow(sheet);
  for (int row = kFirstCategoryRow; row <= last; ++row) {
    const std::string_view label = sheet.Cell(kLabelCol, row);
    // A blank label is quoted too: the reader drops an empty item, which would lose the row.
    out += NeedsQuotes(label) || TrimCell(label).empty() ? Quoted(label) : std::string(label);
    out += kLineEnd;
  }
  return out;
}

// LastRow and, for each category row, the label and the twelve month cells; the YTD and
// totals are left out because recalculation derives them.
std::string SheetContent(const Worksheet& sheet) {
  std::string out = std::to_string(sheet.LastRow);
  out += '\n';
  const int last = LastWrittenRow(sheet);
  for (int row = kFirstCategoryRow; row <= last; ++row) {
    out += sheet.Cell(kLabelCol, row);
    for (int col = kJanuaryCol; col <= LastCol; ++col) out += sheet.Cell(col, row);
  }
  return out;
}

}  // namespace fundlark
