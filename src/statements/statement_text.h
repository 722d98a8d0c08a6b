// Small text helpers the statement readers share: blanks (the no-break spaces banks put in
// amounts included), and letter case folded for comparing names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fundlark {

// The length of a no-break, narrow no-break or thin space at the start of the text, else 0.
std::size_t BlankLength(std::string_view text);
// The text without leading and trailing blanks: ASCII space, tab, CR, LF and the blanks above.
std::string_view TrimStatementBlanks(std::string_view text);
// The text in lower case: ASCII letters and the Latin-1 capitals (as UTF-8) folded.
std::string FoldCase(std::string_view text);

}  // namespace fundlark
