// Laying out the import window's lines.
#include "editor/import_view.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"

namespace fundlark {
namespace {

constexpr int kDateCells = 10;
constexpr int kAmountCells = 11;
constexpr int kCategoryCells = 10;
constexpr int kDescriptionCells = kImportLineCells - kDateCells - 1 - 1 - kAmountCells - 1 - 1 - kCategoryCells;
constexpr char kDot = '\xFA';  // a middle dot

std::string Fit(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string Counted(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// "-1234.56" for any amount a statement holds.
std::string AmountText(std::int64_t cents) {
  const std::int64_t magnitude = cents < 0 ? -cents : cents;
  std::string text = std::to_string(magnitude / 100) + "." + std::to_string(magnitude % 100 / 10) +
                     std::to_string(magnitude % 10);
  return cents < 0 ? "-" + text : text;
}

// What stands in the category's place.
std::string CategoryText(const Worksheet& sheet, const ImportRow& row) {
  if (Adds(row)) return std::string(TrimmedCell(sheet.Cell(kLabelCol, row.sheet_row)));
  switch (row.mark) {
    case RowMark::kLeftOut: return "left out";
    case RowMark::kAlreadyImported: return "imported";
    case RowMark::kOtherYear: return "other year";
    case RowMark::kUnreadable: return "unreadable";
    default: return "?";
  }
}

}  // namespace

char RowMarkChar(RowMark mark) {
  switch (mark) {
    case RowMark::kRule: return '=';
    case RowMark::kLearned: return '~';
    default: return ' ';
  }
}

std::string ImportLineText(const Worksheet& sheet, const ImportRow& row) {
  const std::string date = row.mark == RowMark::kUnreadable ? "line " + std::to_string(row.row.line)
                                                            : IsoDateText(row.row.date);
  std::string amount = row.mark == RowMark::kUnreadable ? "" : AmountText(row.row.cents);
  if (amount.size() < static_cast<std::size_t>(kAmountCells)) amount.insert(0, kAmountCells - amount.size(), ' ');
  std::string line = Fit(date, kDateCells) + " " + Fit(Utf8ToCp437(row.row.description), kDescriptionCells) + " " +
                     Fit(amount, kAmountCells) + " " + RowMarkChar(row.mark) +
                     Fit(CategoryText(sheet, row), kCategoryCells);
  return Fit(std::move(line), kImportLineCells);
}

std::string ImportTitleText(std::string_view file, int year, std::size_t rows, const ImportCounts& counts) {
  std::string title = " Import " + std::string(file) + " for " + std::to_string(year) + ": " +
                      Counted(static_cast<int>(rows), "row", "rows");
  if (counts.other_year > 0) title += ", " + std::to_string(counts.other_year) + " of another year";
  if (counts.unreadable > 0) title += ", " + std::to_string(counts.unreadable) + " unreadable";
  return title + " ";
}

std::string ImportFooterText(const ImportCounts& counts) {
  std::string text = "Enter adds " + Counted(counts.adds, "row", "rows") + " to " +
                     Counted(counts.categories, "category", "categories");
  const auto part = [&](int n, std::string_view words) {
    if (n > 0) text += std::string(" ") + kDot + " " + std::to_string(n) + " " + std::string(words);
  };
  part(counts.left_out, "left out");
  part(counts.already, "already imported");
  part(counts.without, "without a category");
  if (text.size() > static_cast<std::size_t>(kImportLineCells)) text.resize(kImportLineCells);
  return text;
}

std::string ImportNoteText(const ImportRow& row) {
  std::string text = row.mark == RowMark::kUnreadable ? row.reason + ": " + row.row.description : row.row.description;
  text = Utf8ToCp437(text);
  if (text.size() > static_cast<std::size_t>(kImportLineCells)) text.resize(kImportLineCells);
  return text;
}

std::string ImportDoneText(const ImportCounts& counts) {
  return Counted(counts.adds, "row", "rows") + " added to " + Counted(counts.categories, "category", "categories");
}

}  // namespace fundlark
