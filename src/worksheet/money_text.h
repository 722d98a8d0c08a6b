// Money text: amounts are signed 32-bit counts of cents, stored in cells as text such as
// "   123.45 ". A cell holds amounts from -99999.99 to 999999.99.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fundlark {

constexpr std::int64_t kLowestCellCents = -9999999;   // -99999.99
constexpr std::int64_t kHighestCellCents = 99999999;  //  999999.99

// The number at the start of a text, as LeadingNumber reads it.
struct LeadingValue {
  double value = 0;          // 0 when the text has no digits
  bool has_digits = false;
  bool has_exponent = false;  // an E, e, D or d part was read
};

// Conversion of a text to cents; ok is false when the number does not fit a signed 32-bit
// count of cents (the cents are then meaningless).
struct CentsResult {
  std::int32_t cents = 0;
  bool ok = true;
};

bool FitsCell(std::int64_t cents);
// Removes the first point, pulling the two characters after it left; length unchanged.
void StripPoint(std::string& text);
LeadingValue LeadingNumber(std::string_view text);
// A typed amount: without a point whole units, with one at most two decimals count.
CentsResult EntryCents(std::string_view text);

// The currency signs an amount may be typed with, as code page 437 bytes: $, £ (9Ch), ¥ (9Dh)
// and ε (EEh), which a typed € arrives as, the code page having no euro sign.
bool IsCurrencySign(char c);
// The characters an amount is typed with: digits, signs, point, commas, currency signs, and
// the exponent letters E and e, taken so that "1e3" is refused as no amount.
bool IsAmountChar(std::uint8_t c);
// Whether a text begins with a currency sign and a digit ("$45.00"): an amount, not a label.
bool BeginsWithCurrencyAmount(std::string_view text);
// An amount as it is typed or written, read whole: blanks around, an optional sign, an
// optional currency sign, then digits with at most one point, the whole units optionally in
// groups of three parted by commas ("-$1,234.50").
struct AmountShape {
  bool whole = false;     // the text is such an amount and nothing else
  bool currency = false;  // a currency sign came before the digits
  bool grouped = false;   // thousands commas parted the whole units
  int digits = 0;         // before and after the point
  int decimals = -1;      // digits after the point; -1 without a point
  std::string plain;      // the sign, the digits and the point alone, as far as they were read
};
AmountShape ScanAmount(std::string_view text);
// A typed amount read whole, or nothing when the text is not one. "-" and "." alone read as 0.
// Read with EntryCents once the currency sign and the commas are gone.
std::optional<CentsResult> WholeEntryCents(std::string_view text);
// A number as a script or another spreadsheet writes it: an optional sign, digits, and at
// most one point with at most two digits after it; nothing else, not even a blank.
bool IsPlainNumber(std::string_view text);
// A stored amount cell: the two characters after its point are the cents.
CentsResult CellCents(std::string_view cell);
// The ten-character amount cell: "     0.00 " for 0, else the money text and a blank,
// right-justified. An amount that does not fit a cell gives "********* ".
std::string MoneyCell(std::int64_t cents);
extern const std::string_view kOutOfRangeCell;  // "********* "

}  // namespace fundlark
