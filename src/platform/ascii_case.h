// Letter case of ASCII letters only, whatever the locale: the rule by which file names,
// category labels, cell addresses and code-set names are compared without regard to case.
// Every other byte, those of other character sets included, stays as it is.
#pragma once

#include <algorithm>
#include <string_view>

namespace fundlark {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the two texts differ at most in the case of ASCII letters.
constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Whether the text begins with the prefix, ASCII letter case aside.
constexpr bool StartsIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace fundlark
