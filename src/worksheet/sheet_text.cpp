// The worksheet file and the category file: each field's writing and reading rule, each
// row's, and the worksheet's user content.
#include "worksheet/sheet_text.h"

#include <algorithm>
#include <vector>

#include "worksheet/money_text.h"

namespace fundlark {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfText = '\x1A';
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kQuote = '"';

// The last row a category may take: the sentinel needs the row after it.
constexpr int kLastCategoryRow = MaxRow - 1;

// The rows the writers cover: up to LastRow, never past the grid.
int LastWrittenRow(const Worksheet& sheet) { return std::min(sheet.LastRow, MaxRow); }

// True when the reader would not take the text back as one field: it holds a field or line
// separator, a double quote (which a quoted field doubles and an unquoted one could only
// begin by accident) or the end-of-text byte, which only a quoted field keeps as text.
bool NeedsQuotes(std::string_view text) {
  return text.find_first_of(std::string_view(",\"\r\n\x1A", 5)) != std::string_view::npos;
}

// Encloses the text in double quotes, each double quote in it doubled.
std::string Quoted(std::string_view text) {
  std::string out(1, kQuote);
  for (const char c : text) {
    if (c == kQuote) out += kQuote;
    out += c;
  }
  out += kQuote;
  return out;
}

// One field as the reader will take it back.
std::string Field(std::string_view text) { return FileField(text); }

// Puts a value field into its cell. A cell that then holds a plain number gets the
// system's amount text, so that "25" counts as 25.00 and not as 25 cents; the test is on
// the cell as the writer will save it (cut to ten characters, blanks and NULs trimmed), so
// a worksheet saved and loaded again holds the very same cells. Any other text stays as
// it stands, followed by the blank amounts end in.
void PutValue(Worksheet& sheet, int col, int row, const std::string& value) {
  sheet.PutRight(col, row, value + " ");
  const std::string number(TrimmedCell(sheet.Cell(col, row)));
  if (!IsPlainNumber(number)) return;
  const CentsResult cents = EntryCents(number);
  if (cents.ok && FitsCell(cents.cents)) sheet.PutRight(col, row, MoneyCell(cents.cents));
}

// The text's length without the blanks at its end: what of it a cell must hold.
std::size_t WidthOf(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsCellBlank(text[end - 1])) --end;
  return end;
}

// "field 3 is 11 characters wide, a cell holds 10" when the field would be cut in its cell.
std::optional<std::string> TooWide(const std::string& text, int field) {
  const std::size_t width = WidthOf(text);
  if (width <= static_cast<std::size_t>(CellWidth)) return std::nullopt;
  return "field " + std::to_string(field) + " is " + std::to_string(width) +
         " characters wide, a cell holds " + std::to_string(CellWidth);
}

// The problem of a file larger than any this system reads.
std::optional<SheetProblem> TooLarge(std::string_view bytes) {
  if (bytes.size() <= kMaxSheetFileBytes) return std::nullopt;
  return TooLargeProblem(bytes.size());
}

// The problem of a line that would take a row past the grid's last category row.
SheetProblem NoRowLeft(int line) {
  const int categories = kLastCategoryRow - kTotalsRow;
  return {line, "more than " + std::to_string(categories) + " categories, the grid holds " +
                    std::to_string(categories)};
}

// True for the label a TOTALS line begins with: TOTALS, or blank as older files had it.
bool IsTotalsLine(const std::string& label) {
  const std::string_view text = TrimmedCell(label);
  return text.empty() || text == TotalsLabel;
}

bool AllEmpty(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

}  // namespace

std::string FileField(std::string_view text) {
  return NeedsQuotes(text) ? Quoted(text) : std::string(text);
}

// Reading starts at the first byte.
SheetReader::SheetReader(std::string_view bytes) : bytes_(bytes) {}

// Outside a quoted field a 1Ah byte ends the text: nothing after it is read.
bool SheetReader::AtEnd() const { return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfText; }

// A line ends at CR (with an LF right after it) or at an LF alone: files edited on this
// system end their lines in LF, and would otherwise read as one endless first line.
std::string SheetReader::ReadLine() {
  const std::size_t start = pos_;
  while (!AtEnd() && bytes_[pos_] != kCr && bytes_[pos_] != kLf) ++pos_;
  std::string line(bytes_.substr(start, pos_ - start));
  SkipLineEnd();
  return line;
}

// Every call that does not start at the end consumes at least one byte, CR alone included,
// so a reader looping over items always reaches the end.
std::string SheetReader::ReadItem() {
  while (pos_ < bytes_.size() && IsCellBlank(bytes_[pos_])) ++pos_;
  line_ended_ = true;
  if (AtEnd()) return "";
  std::string item;
  if (Next(kQuote)) {
    ++pos_;
    item = ReadQuoted();
    while (pos_ < bytes_.size() && IsCellBlank(bytes_[pos_])) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (!AtEnd() && bytes_[pos_] != ',' && bytes_[pos_] != kCr && bytes_[pos_] != kLf) ++pos_;
    item.assign(bytes_.substr(start, pos_ - start));
  }
  // Text right after a closing quote begins the next item, on the same line.
  line_ended_ = AtEnd() || Next(kCr) || Next(kLf);
  if (Next(',')) {
    ++pos_;
  } else {
    SkipLineEnd();
  }
  std::replace(item.begin(), item.end(), '\0', ' ');
  return item;
}

// The text of a quoted field after its opening quote, up to the closing one: two double
// quotes stand for one, and every other byte (1Ah, CR and LF included) is text. A field
// never closed runs to the end of the file, which a 1Ah in it still marks, as it did in
// files written before quotes could be doubled.
std::string SheetReader::ReadQuoted() {
  std::string text;
  std::size_t cut = std::string_view::npos;  // the text's length at the first 1Ah
  std::size_t cut_pos = 0;                   // and where that byte stands
  while (pos_ < bytes_.size()) {
    const char c = bytes_[pos_];
    if (c == kEndOfText && cut == std::string_view::npos) {
      cut = text.size();
      cut_pos = pos_;
    }
    ++pos_;
    if (c == kQuote) {
      if (!Next(kQuote)) return text;
      ++pos_;
    }
    text += c;
  }
  if (cut != std::string_view::npos) {
    text.resize(cut);
    pos_ = cut_pos;
  }
  return text;
}

// An item ends its line when no comma follows it; the text's end ends the last line.
std::vector<std::string> SheetReader::ReadFields() {
  std::vector<std::string> fields;
  do {
    fields.push_back(ReadItem());
  } while (!LineEnded());
  return fields;
}

// Counts on from where the last call stopped; an LF right after a CR is the same line end.
int SheetReader::LineNumber() const {
  for (; counted_to_ < pos_; ++counted_to_) {
    const char c = bytes_[counted_to_];
    if (c == kCr || (c == kLf && (counted_to_ == 0 || bytes_[counted_to_ - 1] != kCr))) ++line_ends_;
  }
  return line_ends_ + 1;
}

// Consumes one line end: CR LF, CR alone or LF alone.
void SheetReader::SkipLineEnd() {
  if (Next(kCr)) {
    ++pos_;
    if (Next(kLf)) ++pos_;
  } else if (Next(kLf)) {
    ++pos_;
  }
}

// Rows 1 to LastRow, fields joined by commas. A blank category label is written as a
// quoted blank, since the reader drops an empty label and would shift the rows after it.
std::string WorksheetFileText(const Worksheet& sheet) {
  std::string out;
  const int last = LastWrittenRow(sheet);
  for (int row = kTitleRow; row <= last; ++row) {
    const std::string_view label = TrimmedCell(sheet.Cell(kLabelCol, row));
    if (label.empty() && row >= kFirstCategoryRow) {
      out += "\" \"";
    } else {
      out += Field(label);
    }
    for (int col = kYtdCol; col <= LastCol; ++col) {
      out += ',';
      out += Field(TrimmedCell(sheet.Cell(col, row)));
    }
    out += kLineEnd;
  }
  return out;
}

// One line per category row: the label cell's ten characters, quoted when the reader
// would not take them back as one item.
std::string CategoryFileText(const Worksheet& sheet) {
  std::string out;
  const int last = LastWrittenRow(sheet);
  for (int row = kFirstCategoryRow; row <= last; ++row) {
    const std::string_view label = sheet.Cell(kLabelCol, row);
    // A blank label is quoted too: the reader drops an empty item, which would lose the row.
    out += NeedsQuotes(label) || TrimmedCell(label).empty() ? Quoted(label) : std::string(label);
    out += kLineEnd;
  }
  return out;
}

SheetProblem TooLargeProblem(std::uint64_t bytes) {
  return {0, std::to_string(bytes) + " bytes, more than a sheet file holds (" +
                 std::to_string(kMaxSheetFileBytes) + ")"};
}

std::string SheetProblemText(const std::string& file, const SheetProblem& problem) {
  if (problem.line == 0) return file + ": " + problem.what;
  return file + " line " + std::to_string(problem.line) + ": " + problem.what;
}

// Read into a copy, so that a refused file leaves the sheet as it was. A line of no text
// (an empty one, or commas alone) takes no row, as in files other tools write.
std::optional<SheetProblem> ReadWorksheetBytes(Worksheet& sheet, std::string_view bytes) {
  if (std::optional<SheetProblem> problem = TooLarge(bytes)) return problem;
  Worksheet read = sheet;
  SheetReader reader(bytes);
  constexpr std::size_t kRowFields = LastCol;  // the label and columns 2 to 14
  int row = 0;
  while (!reader.AtEnd()) {
    const int line = reader.LineNumber();
    const std::vector<std::string> fields = reader.ReadFields();
    if (fields.size() > kRowFields) {
      return SheetProblem{line, std::to_string(fields.size()) + " fields, a row has " +
                                    std::to_string(kRowFields)};
    }
    // Lines 1 to 3 are the title, the blank row and the headings, which start-up and the
    // editor make.
    if (row < kHeadingRow) {
      ++row;
      continue;
    }
    if (AllEmpty(fields)) continue;
    // A file a script wrote without a TOTALS line begins with its first category: the TOTALS
    // row stays as start-up made it, rather than take that category's label and amounts.
    if (row == kHeadingRow && !IsTotalsLine(fields[0])) row = kTotalsRow;
    if (row == kLastCategoryRow) return NoRowLeft(line);
    ++row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (std::optional<std::string> wide = TooWide(fields[i], static_cast<int>(i) + 1))
        return SheetProblem{line, *wide};
    }
    read.PutLeft(kLabelCol, row, fields[0]);
    // A blank label would be saved as an empty field, read back as a blank one; the totals
    // row keeps its own label instead.
    if (row == kTotalsRow && TrimmedCell(read.Cell(kLabelCol, row)).empty())
      read.PutLeft(kLabelCol, row, TotalsLabel);
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (!fields[i].empty()) PutValue(read, kLabelCol + static_cast<int>(i), row, fields[i]);
    }
  }
  // A file without a TOTALS line keeps the TOTALS row start-up made, so that the sheet
  // can take categories and saves more than its fixed rows.
  read.LastRow = row < kTotalsRow ? kTotalsRow : row;
  sheet = read;
  return std::nullopt;
}

// Every non-empty item is one category label, in rows 5 on.
std::optional<SheetProblem> ReadCategoryBytes(Worksheet& sheet, std::string_view bytes) {
  if (std::optional<SheetProblem> problem = TooLarge(bytes)) return problem;
  Worksheet read = sheet;
  SheetReader reader(bytes);
  int row = kTotalsRow;
  while (!reader.AtEnd()) {
    const int line = reader.LineNumber();
    const std::vector<std::string> fields = reader.ReadFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      if (row == kLastCategoryRow) return NoRowLeft(line);
      if (std::optional<std::string> wide = TooWide(fields[i], static_cast<int>(i) + 1))
        return SheetProblem{line, *wide};
      read.PutLeft(kLabelCol, ++row, fields[i]);
    }
  }
  read.LastRow = row;
  sheet = read;
  return std::nullopt;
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
