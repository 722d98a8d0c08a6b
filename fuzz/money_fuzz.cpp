// Fuzz target for the money text: any text read as a typed entry (also whole) and as a stored
// cell, and any cent count written as a cell and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "worksheet/money_text.h"

namespace {

using fundlark::CellCents;
using fundlark::EntryCents;
using fundlark::FitsCell;
using fundlark::MoneyCell;

// A cell written for an amount reads back as that amount both ways; one the cell cannot
// show in full is written as asterisks, never as a cut number.
void CheckAmount(std::int64_t cents) {
  const std::string cell = MoneyCell(cents);
  FUZZ_CHECK(cell.size() == 10);
  if (!FitsCell(cents)) {
    FUZZ_CHECK(cell == fundlark::kOutOfRangeCell);
    return;
  }
  FUZZ_CHECK(cell.back() == ' ');
  const fundlark::CentsResult stored = CellCents(cell);
  FUZZ_CHECK(stored.ok && stored.cents == cents);
  const fundlark::CentsResult typed = EntryCents(cell);
  FUZZ_CHECK(typed.ok && typed.cents == cents);
  // Typed again as the cell shows it, blanks and all, it is an amount and the same one.
  const std::optional<fundlark::CentsResult> whole = fundlark::WholeEntryCents(cell);
  FUZZ_CHECK(whole && whole->ok && whole->cents == cents);
}

// Whether the text holds a thousands comma or a currency sign, which only the whole reading takes.
bool HasGroupingOrCurrency(std::string_view text) {
  for (char c : text)
    if (c == ',' || fundlark::IsCurrencySign(c)) return true;
  return false;
}

}  // namespace

// Every input is read as a text; its first eight bytes also make a cent count, used as it
// is and folded into the cell's range (one past each end included).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const fundlark::CentsResult typed = EntryCents(text);
  const fundlark::CentsResult stored = CellCents(text);
  // The whole reading refuses or agrees: a plain text it takes reads as the entry reading has
  // it once the blanks around are gone, as an entry's are before it is read.
  const std::optional<fundlark::CentsResult> whole = fundlark::WholeEntryCents(text);
  if (whole && !HasGroupingOrCurrency(text)) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::string_view trimmed =
        first == std::string_view::npos
            ? std::string_view{}
            : text.substr(first, text.find_last_not_of(' ') - first + 1);
    const fundlark::CentsResult entry = EntryCents(trimmed);
    FUZZ_CHECK(whole->ok == entry.ok);
    if (entry.ok) FUZZ_CHECK(whole->cents == entry.cents);
  }
  if (whole && whole->ok) CheckAmount(whole->cents);
  (void)fundlark::LeadingNumber(text);
  std::string stripped(text);
  fundlark::StripPoint(stripped);
  FUZZ_CHECK(stripped.size() == text.size());

  // What an entry or a cell reads as, once written, reads back the same.
  if (typed.ok) CheckAmount(typed.cents);
  if (stored.ok) CheckAmount(stored.cents);

  std::int64_t raw = 0;
  std::memcpy(&raw, data, size < sizeof raw ? size : sizeof raw);
  CheckAmount(raw);
  constexpr std::int64_t kSpan = fundlark::kHighestCellCents - fundlark::kLowestCellCents + 3;
  const std::int64_t folded = fundlark::kLowestCellCents - 1 + static_cast<std::int64_t>(
      static_cast<std::uint64_t>(raw) % static_cast<std::uint64_t>(kSpan));
  CheckAmount(folded);
  return 0;
}
