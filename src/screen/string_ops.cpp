// Blank trimming.
#include <algorithm>

#include "screen/rect_ops.h"

namespace fundlark {
namespace {

bool IsTrimBlank(char c) { return c == ' ' || c == '\0'; }

}  // namespace

// The text between its first and last byte that is neither a blank nor a NUL.
std::string TrimBlanks(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsTrimBlank);
  if (first == text.end()) return {};
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsTrimBlank).base();
  return std::string(first, last);
}

}  // namespace fundlark
