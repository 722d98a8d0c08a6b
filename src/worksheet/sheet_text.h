// The worksheet file and the category file, both ways: how a cell becomes a field on disk
// and how a field becomes a cell again, side by side so that each rule is seen with its
// mirror; and the part of the worksheet that counts as the user's work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/worksheet.h"

namespace fundlark {

// The names the files are kept under. "SprdSH.txt", the default worksheet, is also the
// quick save's file; the quick save spells it "sprdsh.txt" when it creates it.
inline constexpr std::string_view kDefaultSheetName = "SprdSH";
inline constexpr std::string_view kSheetExtension = ".txt";
inline constexpr std::string_view kQuickSaveName = "sprdsh.txt";
inline constexpr std::string_view kCategoryFileName = "budget.cat";

// The file's bytes taken line by line or item by item (comma-separated, optionally in
// double quotes) from a current position. A 1Ah byte outside a quoted field ends the text:
// nothing after it is read. A NUL byte in an item reads as a blank.
class SheetReader {
 public:
  explicit SheetReader(std::string_view bytes);

  // True when no byte is left, or the next one ends the text.
  bool AtEnd() const;
  // The text up to the next line end (CR LF, CR alone or LF alone), which is consumed.
  std::string ReadLine();
  // One item: blanks skipped, then a quoted text up to its closing quote (a doubled quote
  // in it is one quote), or the text up to a comma or line end; the separator after it is
  // consumed.
  std::string ReadItem();
  // True when the last item read ended its line (or the text) rather than a comma.
  bool LineEnded() const { return line_ended_; }
  // The items of one line, read to the line end that no quoted item holds: at least one
  // (an empty line is one empty item), and an empty one after a comma that ends the text.
  std::vector<std::string> ReadFields();
  // The line the next byte stands on, counted from 1: every line end before it counts,
  // those inside quoted items too, so that it is the line an editor shows.
  int LineNumber() const;

 private:
  bool Next(char c) const { return pos_ < bytes_.size() && bytes_[pos_] == c; }
  std::string ReadQuoted();
  void SkipLineEnd();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool line_ended_ = false;
  // The line ends counted so far, up to counted_to_; LineNumber counts on from there.
  mutable std::size_t counted_to_ = 0;
  mutable int line_ends_ = 0;
};

// The largest worksheet or category file read: 107 lines of 14 fields, each a full cell
// in double quotes with every character a doubled quote, commas and CR LF between. A larger
// file cannot be one this system wrote or could hold, and is refused unread.
inline constexpr std::size_t kMaxSheetFileBytes =
    static_cast<std::size_t>(kGridRows) * (LastCol * (2 + 2 * CellWidth + 1) + 1);

// Why a file cannot be read as a worksheet or category file: the line it stops at (0 for the
// file as a whole) and what is wrong there ("15 fields, a row has 14").
struct SheetProblem {
  int line = 0;
  std::string what;
};
// The problem of a file of that many bytes, more than kMaxSheetFileBytes.
SheetProblem TooLargeProblem(std::uint64_t bytes);
// "Home.txt line 7: 15 fields, a row has 14", or "Home.txt: ..." for the whole file.
std::string SheetProblemText(const std::string& file, const SheetProblem& problem);

// One field as SheetReader::ReadItem takes it back: in double quotes, its quotes doubled,
// when it holds a comma, a double quote, CR, LF or 1Ah; else as it is.
std::string FileField(std::string_view text);

// One CR LF line per row 1 to LastRow: the trimmed label, then a comma and each trimmed
// cell of columns 2 to 14. A field holding a comma, a double quote, CR, LF or 1Ah is written
// in double quotes with its double quotes doubled, and a blank label as " ", so that every
// field reads back as it was.
std::string WorksheetFileText(const Worksheet& sheet);
// One CR LF line per category row: the label cell's ten characters (quoted as above when
// its text needs it).
std::string CategoryFileText(const Worksheet& sheet);

// Reads a worksheet file into rows 4 on and sets LastRow. Each line is one row: lines 1 to 3
// (title, blank row, headings) are passed over, line 4 on are TOTALS and the categories
// (a first line not labelled TOTALS or blank is a category, TOTALS then kept as made), a
// line with fewer than 14 fields ends in blank cells and a line with no text takes no row.
// A file that would not come back whole when saved (a line of more than 14 fields, a field
// wider than its cell, more rows than the grid holds, more bytes than kMaxSheetFileBytes) is
// refused: the problem is returned and the sheet is left as it was.
std::optional<SheetProblem> ReadWorksheetBytes(Worksheet& sheet, std::string_view bytes);
// Reads a category file into the labels of rows 5 on and sets LastRow: every non-empty item
// is one label, so a line may hold several. Refused, as above, when a label is wider than a
// cell or there are more labels than the grid has category rows.
std::optional<SheetProblem> ReadCategoryBytes(Worksheet& sheet, std::string_view bytes);

// The labels and month amounts of the category rows, LastRow included: two worksheets with
// the same content hold the same user's work.
std::string SheetContent(const Worksheet& sheet);

}  // namespace fundlark
