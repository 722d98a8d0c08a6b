// The shared reading steps over a file's bytes.
#include "run/sheet_reader.h"

namespace fundlark {

namespace {
constexpr char kEndOfText = '\x1A';
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kQuote = '"';
}  // namespace

// Everything from the first 1Ah byte on is not part of the text.
SheetReader::SheetReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find(kEndOfText))) {}

// A line ends at CR (with an LF right after it) or at an LF alone: files edited on this
// system end their lines in LF, and would otherwise read as one endless first line.
std::string SheetReader::ReadLine() {
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != kCr && bytes_[pos_] != kLf) ++pos_;
  std::string line(bytes_.substr(start, pos_ - start));
  if (Next(kCr)) {
    ++pos_;
    if (Next(kLf)) ++pos_;
  } else if (Next(kLf)) {
    ++pos_;
  }
  return line;
}

// Every call that does not start at the end consumes at least one byte, CR alone included,
// so a reader looping over items always reaches the end.
std::string SheetReader::ReadItem() {
  while (Next(' ')) ++pos_;
  if (AtEnd()) return "";
  std::string item;
  if (Next(kQuote)) {
    ++pos_;
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != kQuote) ++pos_;
    item.assign(bytes_.substr(start, pos_ - start));
    if (Next(kQuote)) ++pos_;
    while (Next(' ')) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != kCr &&
           bytes_[pos_] != kLf)
      ++pos_;
    item.assign(bytes_.substr(start, pos_ - start));
  }
  if (Next(',')) {
    ++pos_;
  } else if (Next(kCr)) {
    ++pos_;
    if (Next(kLf)) ++pos_;
  } else if (Next(kLf)) {
    ++pos_;
  }
  return item;
}

}  // namespace fundlark
