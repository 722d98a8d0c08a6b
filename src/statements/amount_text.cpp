// Reading amounts: signs, brackets, CR/DR and currencies peeled off the ends, then the digits
// with their grouping and decimal separator.
#include "statements/amount_text.h"

#include <array>
#include <string>

#include "statements/statement_text.h"

namespace fundlark {
namespace {

// Currency signs as UTF-8, and the minus sign U+2212.
constexpr std::array<std::string_view, 8> kCurrencySigns = {
    "\xE2\x82\xAC", "$", "\xC2\xA3", "\xC2\xA5", "\xE2\x82\xA3", "\xE2\x82\xB9", "kr", "Fr."};
constexpr std::string_view kMinusSign = "\xE2\x88\x92";
constexpr int kMaxDigits = 15;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Takes a three-letter currency code (EUR, USD) off the front or back of the text.
bool StripCurrencyCode(std::string_view& text) {
  if (text.size() > 3 && IsUpper(text[0]) && IsUpper(text[1]) && IsUpper(text[2]) &&
      !IsUpper(text[3])) {
    text.remove_prefix(3);
    return true;
  }
  const std::size_t n = text.size();
  if (n > 3 && IsUpper(text[n - 1]) && IsUpper(text[n - 2]) && IsUpper(text[n - 3]) &&
      !IsUpper(text[n - 4])) {
    // CR and DR are directions, read before this; "1.00 CR" never gets here.
    text.remove_suffix(3);
    return true;
  }
  return false;
}

bool StripCaseless(std::string_view& text, std::string_view word) {
  if (text.size() < word.size()) return false;
  const std::string_view tail = text.substr(text.size() - word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    if ((tail[i] | 0x20) != word[i]) return false;
  }
  text.remove_suffix(word.size());
  return true;
}

// Peels signs, brackets, CR/DR and currencies off both ends; false when two of them say
// opposite things.
bool PeelMarks(std::string_view& text, bool& negative) {
  int signs = 0;
  for (bool changed = true; changed && !text.empty();) {
    changed = false;
    const std::string_view before = text;
    text = TrimStatementBlanks(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
      text = text.substr(1, text.size() - 2);
      negative = !negative, ++signs;
    } else if (text.starts_with('-') || text.starts_with(kMinusSign)) {
      text.remove_prefix(text.starts_with('-') ? 1 : kMinusSign.size());
      negative = !negative, ++signs;
    } else if (text.starts_with('+')) {
      text.remove_prefix(1), ++signs;
    } else if (text.ends_with('-')) {
      text.remove_suffix(1);
      negative = !negative, ++signs;
    } else if (text.ends_with('+')) {
      text.remove_suffix(1), ++signs;
    } else if (StripCaseless(text, "cr")) {
      ++signs;
    } else if (StripCaseless(text, "dr")) {
      negative = !negative, ++signs;
    } else if (!StripCurrencyCode(text)) {
      for (const std::string_view sign : kCurrencySigns) {
        if (text.starts_with(sign)) {
          text.remove_prefix(sign.size());
          break;
        }
        if (text.ends_with(sign)) {
          text.remove_suffix(sign.size());
          break;
        }
      }
    }
    changed = text != before;
  }
  return signs <= 1;
}

struct Number {
  std::int64_t cents = 0;
  bool decimals = false;
};

// Digits with blanks, apostrophes, points and commas: which of them groups and which is the
// decimal separator, then the value.
std::optional<Number> ReadDigits(std::string_view text) {
  std::string plain;  // digits and the separators . and , only
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
      plain += c, ++i;
    } else if (c == '\'' || c == ' ') {
      plain += '\'', ++i;
    } else if (std::size_t blank = BlankLength(text.substr(i)); blank > 0) {
      plain += '\'', i += blank;
    } else if (text.substr(i).starts_with("\xE2\x80\x99")) {  // a typographic apostrophe
      plain += '\'', i += 3;
    } else {
      return std::nullopt;
    }
  }
  if (plain.empty() || plain.front() < '0' || plain.front() > '9') {
    if (!(plain.size() >= 2 && (plain[0] == '.' || plain[0] == ',') && plain[1] >= '0' &&
          plain[1] <= '9')) {
      return std::nullopt;
    }
  }
  const std::size_t last_point = plain.rfind('.');
  const std::size_t last_comma = plain.rfind(',');
  std::size_t decimal = std::string::npos;
  if (last_point != std::string::npos && last_comma != std::string::npos) {
    decimal = std::max(last_point, last_comma);
  } else if (const std::size_t only = std::min(last_point, last_comma); only != std::string::npos) {
    const char mark = plain[only];
    const bool once = plain.find(mark) == only;
    const std::size_t after = plain.size() - only - 1;
    if (once && after != 3) decimal = only;
  }
  // Every separator before the decimal one groups: groups of three after the first.
  const std::string_view whole = std::string_view(plain).substr(0, decimal);
  const std::string_view fraction =
      decimal == std::string::npos ? std::string_view{} : std::string_view(plain).substr(decimal + 1);
  if (decimal != std::string::npos && (fraction.empty() || fraction.size() > 2)) return std::nullopt;
  for (const char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::int64_t units = 0;
  int digits = 0;
  int group = -1;  // digits in the current group, -1 before the first separator
  int run = 0;
  for (const char c : whole) {
    if (c >= '0' && c <= '9') {
      units = units * 10 + (c - '0');
      ++run;
      if (++digits > kMaxDigits) return std::nullopt;
    } else {
      if (group == -1 ? (run < 1 || run > 3) : run != 3) return std::nullopt;
      group = run;
      run = 0;
    }
  }
  if (group != -1 && run != 3) return std::nullopt;
  if (whole.empty() && fraction.empty()) return std::nullopt;
  std::int64_t cents = units * 100;
  if (!fraction.empty()) cents += (fraction[0] - '0') * 10 + (fraction.size() == 2 ? fraction[1] - '0' : 0);
  return Number{cents, decimal != std::string::npos};
}

std::optional<Number> ReadNumber(std::string_view text, bool& negative) {
  negative = false;
  if (!PeelMarks(text, negative)) return std::nullopt;
  return ReadDigits(TrimStatementBlanks(text));
}

}  // namespace

std::optional<std::int64_t> ReadAmountText(std::string_view text) {
  bool negative = false;
  const std::optional<Number> number = ReadNumber(text, negative);
  if (!number) return std::nullopt;
  return negative ? -number->cents : number->cents;
}

bool HasDecimals(std::string_view text) {
  bool negative = false;
  const std::optional<Number> number = ReadNumber(text, negative);
  return number && number->decimals;
}

}  // namespace fundlark
