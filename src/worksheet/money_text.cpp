// Money text: amount texts in cells and typed entries, converted exactly to whole cents.
#include "worksheet/money_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "worksheet/worksheet.h"

namespace fundlark {

const std::string_view kOutOfRangeCell = "********* ";

namespace {

// Exponents beyond this already put any text far outside every range that matters.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// The number at the start of a text: its digits (with at most one point among them) from
// the first significant one, and the power of ten that places the last of them, so that
// the number is the significant digits x 10^power. The digits are read in place.
struct NumberParts {
  bool negative = false;
  bool has_digits = false;
  bool has_exponent = false;
  std::string_view significant;  // from the first non-zero digit; may hold the point
  std::size_t digit_count = 0;   // digits in significant, the point not counted
  std::int64_t power = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the leading number: blanks, tabs and line feeds skipped, a sign, digits with at
// most one point, then an exponent only when a digit follows its letter and sign.
NumberParts ScanNumber(std::string_view text) {
  NumberParts parts;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    parts.negative = text[i] == '-';
    ++i;
  }
  bool seen_point = false;
  std::int64_t fraction_digits = 0;
  std::size_t first_significant = std::string_view::npos;
  for (; i < n; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      parts.has_digits = true;
      if (seen_point) ++fraction_digits;
      // Leading zeros carry no value; the fraction count still places the later digits.
      if (first_significant == std::string_view::npos && c != '0') first_significant = i;
      if (first_significant != std::string_view::npos) ++parts.digit_count;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
  }
  if (first_significant != std::string_view::npos) {
    parts.significant = text.substr(first_significant, i - first_significant);
  }
  std::int64_t exponent = 0;
  if (parts.has_digits && i < n &&
      (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) {
      exponent_negative = text[j] == '-';
      ++j;
    }
    if (j < n && IsDigit(text[j])) {
      parts.has_exponent = true;
      for (; j < n && IsDigit(text[j]); ++j) {
        if (exponent < kExponentCap) exponent = exponent * 10 + (text[j] - '0');
      }
      if (exponent_negative) exponent = -exponent;
    }
  }
  parts.power = exponent - fraction_digits;
  return parts;
}

// The number as a double: infinity when it is too large for one, 0 when too small.
double PartsValue(const NumberParts& parts) {
  if (parts.digit_count == 0) return 0.0;
  const std::int64_t order = static_cast<std::int64_t>(parts.digit_count) + parts.power - 1;
  const double sign = parts.negative ? -1.0 : 1.0;
  if (order > 400) return sign * std::numeric_limits<double>::infinity();
  if (order < -400) return 0.0;
  std::string text;
  for (char c : parts.significant) {
    if (c != '.') text += c;
  }
  text += 'e';
  text += std::to_string(parts.power);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    return order > 0 ? sign * std::numeric_limits<double>::infinity() : 0.0;
  }
  return sign * value;
}

// Rounds the number to the nearest integer, a half to the even neighbour, exactly from its
// digits; ok is false when the result does not fit a signed 32-bit count.
CentsResult PartsCents(const NumberParts& parts) {
  CentsResult result;
  if (parts.digit_count == 0) return result;
  // More than eleven whole digits can never fit; up to eleven are gathered in 64 bits and
  // checked against the 32-bit range once rounded.
  constexpr std::int64_t kMaxWholeDigits = 11;
  const std::int64_t whole_digits = static_cast<std::int64_t>(parts.digit_count) + parts.power;
  if (whole_digits > kMaxWholeDigits) {
    result.ok = false;
    return result;
  }
  // The whole digits make the magnitude; the first digit dropped and whether anything
  // non-zero follows it decide the rounding. A number below a tenth rounds to 0.
  std::uint64_t magnitude = 0;
  char first_dropped = '0';
  bool rest_nonzero = false;
  std::int64_t k = 0;
  for (char c : parts.significant) {
    if (c == '.') continue;
    if (k < whole_digits) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    } else if (k == whole_digits) {
      first_dropped = c;
    } else {
      rest_nonzero |= c != '0';
    }
    ++k;
  }
  for (std::int64_t z = 0; z < parts.power; ++z) magnitude *= 10;
  if (first_dropped > '5' ||
      (first_dropped == '5' && (rest_nonzero || magnitude % 2 == 1))) {
    ++magnitude;
  }
  constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
  const std::uint64_t limit = parts.negative ? kMaxPositive + 1 : kMaxPositive;
  if (magnitude > limit) {
    result.ok = false;
    return result;
  }
  const std::int64_t signed_value = parts.negative ? -static_cast<std::int64_t>(magnitude)
                                                   : static_cast<std::int64_t>(magnitude);
  result.cents = static_cast<std::int32_t>(signed_value);
  return result;
}

// Writes the money text of a non-zero amount backwards from end; returns its first byte.
char* WriteMoneyText(std::int64_t cents, char* end) {
  const bool negative = cents < 0;
  std::uint64_t m = negative ? static_cast<std::uint64_t>(-cents)
                             : static_cast<std::uint64_t>(cents);
  char* p = end;
  *--p = static_cast<char>('0' + m % 10);
  *--p = static_cast<char>('0' + (m / 10) % 10);
  *--p = '.';
  m /= 100;
  do {
    *--p = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  *--p = negative ? '-' : ' ';
  return p;
}

// The position of the first point, npos if none.
std::size_t FindPoint(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.') return i;
  }
  return std::string_view::npos;
}

// StripPoint on n bytes in place.
void StripPointIn(char* text, std::size_t n) {
  const std::size_t p = FindPoint(std::string_view(text, n));
  if (p == std::string_view::npos || p + 1 >= n) return;
  text[p] = text[p + 1];
  if (p + 2 < n) {
    text[p + 1] = text[p + 2];
    text[p + 2] = ' ';
  } else {
    text[p + 1] = ' ';
  }
}

// The cents of head followed by tail once its point is stripped; short texts, which all
// cells and entries are, are worked on the stack.
CentsResult StrippedCents(std::string_view head, std::string_view tail) {
  const std::size_t n = head.size() + tail.size();
  char small[64];
  std::string large;
  char* buffer = small;
  if (n > sizeof small) {
    large.resize(n);
    buffer = large.data();
  }
  std::copy(head.begin(), head.end(), buffer);
  std::copy(tail.begin(), tail.end(), buffer + head.size());
  StripPointIn(buffer, n);
  return PartsCents(ScanNumber(std::string_view(buffer, n)));
}

}  // namespace

// True for the amounts a ten-character cell shows in full: -99999.99 to 999999.99.
bool FitsCell(std::int64_t cents) {
  return cents >= kLowestCellCents && cents <= kHighestCellCents;
}

// Pulls the two characters after the first point onto its place and blanks the one they
// leave; with a single character after the point only that one moves. Never reaches past
// the end of the text.
void StripPoint(std::string& text) { StripPointIn(text.data(), text.size()); }

// The number the text begins with; 0 when it has no digits.
LeadingValue LeadingNumber(std::string_view text) {
  const NumberParts parts = ScanNumber(text);
  LeadingValue value;
  value.has_digits = parts.has_digits;
  value.has_exponent = parts.has_exponent;
  value.value = PartsValue(parts);
  return value;
}

// The appended "00" makes plain digits whole units; with a point only the two characters
// after it are kept, so further decimals are dropped, not rounded.
CentsResult EntryCents(std::string_view text) {
  constexpr std::string_view kZeros = "00";
  const std::size_t p = FindPoint(text);
  if (p == std::string_view::npos) return StrippedCents(text, kZeros);
  // The text with "00" appended, cut two characters after its point.
  const std::size_t after = text.size() - p - 1;
  if (after >= 2) return StrippedCents(text.substr(0, p + 3), {});
  return StrippedCents(text, kZeros.substr(0, 2 - after));
}

bool IsCurrencySign(char c) {
  constexpr std::string_view kCurrencySigns = "$\x9C\x9D\xEE";
  return kCurrencySigns.find(c) != std::string_view::npos;
}

bool IsAmountChar(std::uint8_t c) {
  const char ch = static_cast<char>(c);
  return IsDigit(ch) || ch == '+' || ch == '-' || ch == '.' || ch == ',' || ch == 'E' ||
         ch == 'e' || IsCurrencySign(ch);
}

bool BeginsWithCurrencyAmount(std::string_view text) {
  return text.size() >= 2 && IsCurrencySign(text[0]) && IsDigit(text[1]);
}

// Reads the text in one pass, keeping only the sign, the digits and the point; any character
// out of its place makes the text no amount, so that a typo is never read as a smaller one.
AmountShape ScanAmount(std::string_view text) {
  AmountShape shape;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    shape.whole = true;
    return shape;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) shape.plain += text[i++];
  if (i < n && IsCurrencySign(text[i])) {
    shape.currency = true;
    ++i;
  }
  // The whole units: a comma comes after one to three digits, then after exactly three each.
  std::size_t group = 0;
  for (; i < n; ++i) {
    if (IsDigit(text[i])) {
      shape.plain += text[i];
      ++shape.digits;
      ++group;
    } else if (text[i] == ',' && group >= 1 && group <= 3 && (!shape.grouped || group == 3)) {
      shape.grouped = true;
      group = 0;
    } else {
      break;
    }
  }
  if (shape.grouped && group != 3) return shape;
  if (i < n && text[i] == '.') {
    shape.plain += text[i++];
    shape.decimals = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
      shape.plain += text[i];
      ++shape.digits;
      ++shape.decimals;
    }
  }
  shape.whole = i == n;
  return shape;
}

std::optional<CentsResult> WholeEntryCents(std::string_view text) {
  const AmountShape shape = ScanAmount(text);
  if (!shape.whole) return std::nullopt;
  return EntryCents(shape.plain);
}

// No blank, currency sign or comma, and a digit at least.
bool IsPlainNumber(std::string_view text) {
  const AmountShape shape = ScanAmount(text);
  return shape.whole && shape.digits > 0 && shape.decimals <= 2 && !shape.currency && !shape.grouped &&
         shape.plain.size() == text.size();
}

// A stored cell's amount: removing the point turns units and cents into one count.
CentsResult CellCents(std::string_view cell) { return StrippedCents(cell, {}); }

// The right-justified amount cell; an amount the cell cannot show in full gives the
// asterisks, so a cell never shows a number other than the one it stands for.
std::string MoneyCell(std::int64_t cents) {
  if (!FitsCell(cents)) return std::string(kOutOfRangeCell);
  if (cents == 0) return "     0.00 ";
  // Ten blanks, the money text and its blank; the rightmost ten characters are the cell.
  char buffer[24];
  std::memset(buffer, ' ', sizeof buffer);
  char* const end = buffer + sizeof buffer;
  WriteMoneyText(cents, end - 1);
  return std::string(end - CellWidth, end);
}

}  // namespace fundlark
