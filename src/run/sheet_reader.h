// The reading steps both file readers share: the file's bytes are taken line by line or
// item by item (comma-separated, optionally in double quotes) from a current position.
// A 1Ah byte ends the text: nothing after it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fundlark {

class SheetReader {
 public:
  explicit SheetReader(std::string_view bytes);

  // True when no byte is left.
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // The text up to the next line end (CR LF, CR alone or LF alone), which is consumed.
  std::string ReadLine();
  // One item: blanks skipped, then a quoted text up to the next quote, or the text up to
  // a comma or line end; the separator after it is consumed.
  std::string ReadItem();

 private:
  bool Next(char c) const { return pos_ < bytes_.size() && bytes_[pos_] == c; }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace fundlark
