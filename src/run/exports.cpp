// The printable exports. Every line ends in CR LF; the sentinel row and the rows after it
// are never written.
#include "run/exports.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/charset.h"
#include "platform/cp437.h"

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

// True for the bytes below 20h and 7Fh: the PC shows them as pictures, a terminal takes
// them as controls.
bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Cell text for the page: the three characters HTML gives a meaning are written as
// entities, and every byte the PC shows as a picture or a letter outside ASCII as the
// numeric reference of the Unicode character its code page 437 glyph stands for ("&#233;"
// for an e with acute accent), so the page is all ASCII and shows the text as typed
// whatever character set a browser assumes.
std::string HtmlText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        if (byte != 0 && (IsControlByte(byte) || byte >= 0x80)) {
          out += "&#" + std::to_string(static_cast<std::uint32_t>(Cp437ToUnicode(byte))) + ";";
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Cell text for the printed copies: a control byte becomes "?", so that a worksheet's
// escape sequences never reach the terminal of someone who shows the copy with cat; the
// other bytes go out in the locale's character set as the screen shows them, with ASCII
// stand-ins for what the set lacks, so that no code page 437 byte from 80h to 9Fh (where
// the code page keeps accented letters and the cent, pound and yen signs) reaches an
// eight-bit terminal as a control.
std::string PrintedText(std::string text, Charset charset) {
  for (char& c : text) {
    if (IsControlByte(static_cast<unsigned char>(c))) c = '?';
  }
  return Cp437ToCharset(text, charset);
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
std::string FixedExportText(const Worksheet& sheet, Charset charset) {
  std::string out;
  for (int row = kTitleRow; row <= LastExportRow(sheet); ++row)
    AddLine(out, PrintedText(Cells(sheet, row, kLabelCol, LastCol), charset));
  return out;
}

// The label and YTD cells of every row.
std::string YtdExportText(const Worksheet& sheet, Charset charset) {
  std::string out;
  for (int row = kTitleRow; row <= LastExportRow(sheet); ++row)
    AddLine(out, PrintedText(Cells(sheet, row, kLabelCol, kYtdCol), charset));
  return out;
}

// Each export goes through the atomic write, so a failure leaves any old copy whole.
bool ExportHtml(Files& files, const Worksheet& sheet, const std::string& base,
                SaveFailures& failures) {
  return WriteSaveFile(files, base + ".htm", HtmlExportText(sheet), failures);
}

bool ExportFixed(Files& files, const Worksheet& sheet, const std::string& base, Charset charset,
                 SaveFailures& failures) {
  return WriteSaveFile(files, base + ".asc", FixedExportText(sheet, charset), failures);
}

bool ExportYtd(Files& files, const Worksheet& sheet, const std::string& base, Charset charset,
               SaveFailures& failures) {
  return WriteSaveFile(files, base + ".ytd", YtdExportText(sheet, charset), failures);
}

// .htm, .asc, .ytd and budget.cat, in that order, under the name without its "$".
void ExportStep(Files& files, const Worksheet& sheet, const std::string& save_name,
                Charset charset, SaveFailures& failures) {
  const std::string base = save_name.empty() ? "" : save_name.substr(1);
  ExportHtml(files, sheet, base, failures);
  ExportFixed(files, sheet, base, charset, failures);
  ExportYtd(files, sheet, base, charset, failures);
  SaveCategories(files, sheet, failures);
}

}  // namespace fundlark
