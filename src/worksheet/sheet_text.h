// The worksheet file and the category file, both ways: how a cell becomes a field on disk
// and how a field becomes a cell again, side by side so that each rule is seen with its
// mirror; and the part of the worksheet that counts as the user's work.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

 private:
  bool Next(char c) const { return pos_ < bytes_.size() && bytes_[pos_] == c; }
  std::string ReadQuoted();
  void SkipLineEnd();

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool line_ended_ = false;
};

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

// Reads a worksheet file into rows 4 on and sets LastRow.
void ReadWorksheetBytes(Worksheet& sheet, std::string_view bytes);
// Reads a category file into the labels of rows 5 on and sets LastRow.
void ReadCategoryBytes(Worksheet& sheet, std::string_view bytes);

// The labels and month amounts of the category rows, LastRow included: two worksheets with
// the same content hold the same user's work.
std::string SheetContent(const Worksheet& sheet);

}  // namespace fundlark
