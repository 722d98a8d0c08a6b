// Money text: amount texts in cells and typed entries, converted exactly to whole cents.
#include "worksheet/money_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace fundlark {

const std::string_view kOutOfRangeCell = "********* ";

namespace {

// Exponents beyond this already put any text far outside every range that matters.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// The parts of the number at the start of a text: its significant digits D (no leading
// zeros) and the power of ten k, so that the number is D x 10^k.
struct NumberParts {
  bool negative = false;
  bool has_digits = false;
  bool has_exponent = false;
  std::string digits;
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
  for (; i < n; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      parts.has_digits = true;
      if (seen_point) ++fraction_digits;
      // Leading zeros carry no value; the fraction count still places the later digits.
      if (c != '0' || !parts.digits.empty()) parts.digits.push_back(c);
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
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
  if (parts.digits.empty()) return 0.0;
  const std::int64_t order = static_cast<std::int64_t>(parts.digits.size()) + parts.power - 1;
  const double sign = parts.negative ? -1.0 : 1.0;
  if (order > 400) return sign * std::numeric_limits<double>::infinity();
  if (order < -400) return 0.0;
  const std::string text = parts.digits + "e" + std::to_string(parts.power);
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
  result.has_exponent = parts.has_exponent;
  const std::string& d = parts.digits;
  if (d.empty()) return result;
  // Ten digits already exceed every 32-bit count but a few; eleven never fit.
  constexpr std::int64_t kMaxWholeDigits = 11;
  const std::int64_t whole_digits = static_cast<std::int64_t>(d.size()) + parts.power;
  if (whole_digits > kMaxWholeDigits) {
    result.ok = false;
    return result;
  }
  std::uint64_t magnitude = 0;
  if (parts.power >= 0) {
    for (char c : d) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::int64_t k = 0; k < parts.power; ++k) magnitude *= 10;
  } else {
    // whole_digits < d.size() here; at or below 0 the number is below one.
    const std::size_t split = whole_digits > 0 ? static_cast<std::size_t>(whole_digits) : 0;
    for (std::size_t k = 0; k < split; ++k) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(d[k] - '0');
    }
    // The first dropped digit, and whether anything non-zero follows it.
    char first = '0';
    bool rest_nonzero = false;
    if (whole_digits >= 0) {
      first = d[split];
      for (std::size_t k = split + 1; k < d.size(); ++k) rest_nonzero |= d[k] != '0';
    } else {
      rest_nonzero = true;  // the digits lie below the first dropped place
    }
    if (first > '5' || (first == '5' && (rest_nonzero || magnitude % 2 == 1))) ++magnitude;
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

}  // namespace

// True for the amounts a ten-character cell shows in full: -99999.99 to 999999.99.
bool FitsCell(std::int64_t cents) {
  return cents >= kLowestCellCents && cents <= kHighestCellCents;
}

// The sign position, the whole units, the point and two digits of cents.
std::string CentsText(std::int32_t cents) {
  std::int64_t m = cents;
  std::string text = m < 0 ? "-" : " ";
  if (m < 0) m = -m;
  text += std::to_string(m / 100);
  text += '.';
  text += static_cast<char>('0' + (m % 100) / 10);
  text += static_cast<char>('0' + m % 10);
  return text;
}

// Pulls the two characters after the first point onto its place and blanks the one they
// leave; with a single character after the point only that one moves. Never reaches past
// the end of the text.
void StripPoint(std::string& text) {
  const std::size_t p = text.find('.');
  if (p == std::string::npos || p + 1 >= text.size()) return;
  text[p] = text[p + 1];
  if (p + 2 < text.size()) {
    text[p + 1] = text[p + 2];
    text[p + 2] = ' ';
  } else {
    text[p + 1] = ' ';
  }
}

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
  std::string t(text);
  t += "00";
  const std::size_t p = t.find('.');
  if (p != std::string::npos) {
    t.resize(p + 3);
    StripPoint(t);
  }
  return PartsCents(ScanNumber(t));
}

// A stored cell's amount: removing the point turns units and cents into one count.
CentsResult CellCents(std::string_view cell) {
  std::string t(cell);
  StripPoint(t);
  return PartsCents(ScanNumber(t));
}

// The right-justified amount cell; an amount the cell cannot show in full gives the
// asterisks, so a cell never shows a number other than the one it stands for.
std::string MoneyCell(std::int64_t cents) {
  if (!FitsCell(cents)) return std::string(kOutOfRangeCell);
  std::string text = cents == 0 ? std::string("0.00 ")
                                : CentsText(static_cast<std::int32_t>(cents)) + " ";
  if (text.size() >= static_cast<std::size_t>(10)) return text.substr(text.size() - 10);
  return std::string(10 - text.size(), ' ') + text;
}

}  // namespace fundlark
