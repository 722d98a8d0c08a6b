// The printable exports. Every line ends in CR LF; the sentinel row and the rows after it
// are never written.
#include "run/exports.h"

#include <algorithm>
#include <string_view>

namespace fundlark {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kFirstHalfLastCol = 8;    // June
constexpr int kSecondHalfFirstCol = 9;  // July

// The rows the exports cover: 1 to LastRow, never past the grid.
int LastExportRow(const Worksheet& sheet) { return std::min(sheet.LastRow, MaxRow); }

// The cells from column first to column last of the row, one after another.
std::string Cells(const Worksheet& sheet, int row, int first, int last) {
  std::string text;
  for (int col = first; col <= last; ++col) text += sheet.Cell(col, row);
  return text;
}

// Cell text for the page: the three characters HTML gives a meaning are written as
// entities, so every label shows as typed.
std::string HtmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// One line with its CR LF.
void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

}  // namespace

// The first page: every row with the label, YTD and January to June; the second, which
// the style rule starts on a new sheet of paper, from the headings on with July to December.
std::string HtmlExportText(const Worksheet& sheet) {
  const int last = LastExportRow(sheet);
  std::string out;
  AddLine(out, "<html><head>");
  AddLine(out, "<style type='text/css'>P.breakhere {page-break-before: always}</style>");
  AddLine(out, "</head><body><center><pre>");
  for (int row = kTitleRow; row <= last; ++row)
    AddLine(out, HtmlText(Cells(sheet, row, kLabelCol, kFirstHalfLastCol)));
  AddLine(out, "</pre><p class='breakhere'><pre>");
  AddLine(out, "");
  for (int row = kHeadingRow; row <= last; ++row)
    AddLine(out, HtmlText(Cells(sheet, row, kLabelCol, kYtdCol) +
                          Cells(sheet, row, kSecondHalfFirstCol, LastCol)));
  AddLine(out, "</pre></center></body></html>");
  return out;
}

// Every column of every row, 140 characters a line, never folded.
std::string FixedExportText(const Worksheet& sheet) {
  std::string out;
  for (int row = kTitleRow; row <= LastExportRow(sheet); ++row)
    AddLine(out, Cells(sheet, row, kLabelCol, LastCol));
  return out;
}

// The label and YTD cells of every row.
std::string YtdExportText(const Worksheet& sheet) {
  std::string out;
  for (int row = kTitleRow; row <= LastExportRow(sheet); ++row)
    AddLine(out, Cells(sheet, row, kLabelCol, kYtdCol));
  return out;
}

// Each export goes through the atomic write, so a failure leaves any old copy whole.
bool ExportHtml(Files& files, const Worksheet& sheet, const std::string& base,
                SaveFailures& failures) {
  return WriteSaveFile(files, base + ".htm", HtmlExportText(sheet), failures);
}

bool ExportFixed(Files& files, const Worksheet& sheet, const std::string& base,
                 SaveFailures& failures) {
  return WriteSaveFile(files, base + ".asc", FixedExportText(sheet), failures);
}

bool ExportYtd(Files& files, const Worksheet& sheet, const std::string& base,
               SaveFailures& failures) {
  return WriteSaveFile(files, base + ".ytd", YtdExportText(sheet), failures);
}

// .htm, .asc, .ytd and budget.cat, in that order, under the name without its "$".
void ExportStep(Files& files, const Worksheet& sheet, const std::string& save_name,
                SaveFailures& failures) {
  const std::string base = save_name.empty() ? "" : save_name.substr(1);
  ExportHtml(files, sheet, base, failures);
  ExportFixed(files, sheet, base, failures);
  ExportYtd(files, sheet, base, failures);
  SaveCategories(files, sheet, failures);
}

}  // namespace fundlark
