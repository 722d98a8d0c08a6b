// Placeholder until the worksheet store lands.
#include "worksheet/money_text.h"
#include "worksheet/row_blocks.h"
#include "worksheet/sheet_text.h"
#include "worksheet/worksheet.h"

namespace fundlark {
const std::string_view TitleText = "";
// Value-initialised: all thirteen entries are empty views, so a loop over the headings still runs
// thirteen times.
const std::array<std::string_view, 13> HeadingTexts{};
const std::string_view TotalsLabel = "TOTALS";
const std::string_view EndRowLabel = "EndRow";
const std::string_view BlankCell = "          ";
// Nine asterisks and a closing blank fill the ten characters of a cell exactly.
const std::string_view kOutOfRangeCell = "********* ";
Worksheet::Worksheet() { bytes_.fill(' '); }
std::string_view Worksheet::Cell(int col, int row) const {
  // Must come before the offset is computed: a negative row cast to size_t would become a huge
  // offset.
  if (!InGrid(col, row)) return BlankCell;
  // Column 2 of row 5 starts at 5 * 150 + 2 * 10 = 770. The view points into the sheet's own
  // bytes, so it must not outlive the sheet.
  return std::string_view(bytes_.data() + RowOffset(row) + col * CellWidth, CellWidth);
}
void Worksheet::PutLeft(int, int, std::string_view) {}
void Worksheet::PutRight(int, int, std::string_view) {}
void Worksheet::CopyCell(int, int, int, int) {}
void BuildFixedRows(Worksheet&) {}
void PlaceEndRow(Worksheet&) {}
void BlankRows(Worksheet&, int) {}
void InsertRowBlock(Worksheet&, int, int) {}
void DeleteRowBlock(Worksheet&, int, int) {}
void CompactTextStore() {}
bool FitsCell(std::int64_t) { return true; }
std::string CentsText(std::int32_t) { return ""; }
void StripPoint(std::string&) {}
LeadingValue LeadingNumber(std::string_view) { return {}; }
CentsResult EntryCents(std::string_view) { return {}; }
CentsResult CellCents(std::string_view) { return {}; }
// Ten characters whatever the amount, the last one blank.
std::string MoneyCell(std::int64_t) { return "     0.00 "; }
std::string WorksheetFileText(const Worksheet&) { return ""; }
std::string CategoryFileText(const Worksheet&) { return ""; }
std::string SheetContent(const Worksheet&) { return ""; }
}  // namespace fundlark
