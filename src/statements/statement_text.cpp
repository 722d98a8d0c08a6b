// Blanks and letter case in UTF-8 statement text.
#include "statements/statement_text.h"

#include <array>

namespace fundlark {
namespace {

// Trims blanks and folds letter case directly on UTF-8 bytes, without decoding. The trimmer
// returns a view into the caller's text, so that text must outlive it, while the folder returns a
// new string of unchanged length.
constexpr std::array<std::string_view, 3> kWideBlanks = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::size_t BlankLength(std::string_view text) {
  for (const std::string_view blank : kWideBlanks) {
    if (text.starts_with(blank)) return blank.size();
  }
  return 0;
}

std::string_view TrimStatementBlanks(std::string_view text) {
  // ASCII and wide blanks can alternate at either end, so passes repeat until one removes nothing.
  for (bool changed = true; changed;) {
    changed = false;
    while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1), changed = true;
    while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1), changed = true;
    if (const std::size_t n = BlankLength(text); n > 0) text.remove_prefix(n), changed = true;
    for (const std::string_view blank : kWideBlanks) {
      if (text.ends_with(blank)) text.remove_suffix(blank.size()), changed = true;
    }
  }
  return text;
}

std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0 to U+00DE are C3 80 to C3 9E; their small letters are 20h further (not U+00D7 x).
      const auto next = static_cast<unsigned char>(out[i + 1]);
      // É, C3 89, becomes é, C3 A9: only the second byte changes.
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
      // Steps over the second byte whether it changed or not, so it is not examined as a character
      // of its own.
      ++i;
    }
  }
  return out;
}

}  // namespace fundlark
