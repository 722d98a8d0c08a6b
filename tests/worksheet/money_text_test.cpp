// Tests of the money text: reading typed and stored amounts, writing amount cells.
#include "worksheet/money_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace fundlark {
namespace {

TEST(MoneyTextTest, EntryCentsAndMoneyCellWorkedTable) {
  struct Case {
    const char* typed;
    std::int32_t cents;
    const char* cell;
  };
  const Case cases[] = {
      {"5", 500, "     5.00 "},    {"5.5", 550, "     5.50 "},  {"-3.25", -325, "    -3.25 "},
      {"+2", 200, "     2.00 "},   {".5", 50, "     0.50 "},   {"1.234", 123, "     1.23 "},
      {"12.", 1200, "    12.00 "}, {"-", 0, "     0.00 "},    {"1.239", 123, "     1.23 "},
      {"  7", 700, "     7.00 "},  {"", 0, "     0.00 "},     {"-.05", -5, "    -0.05 "},
  };
  for (const Case& c : cases) {
    const CentsResult r = EntryCents(c.typed);
    EXPECT_TRUE(r.ok) << c.typed;
    EXPECT_EQ(r.cents, c.cents) << c.typed;
    EXPECT_EQ(MoneyCell(r.cents), c.cell) << c.typed;
  }
}

// A typed amount is read whole: every worked reading of EntryCents stands, a currency sign
// and thousands commas are taken in their places, and anything else refuses the text.
TEST(MoneyTextTest, WholeEntryCentsReadsAllOrNothing) {
  struct Case {
    const char* typed;
    std::optional<std::int32_t> cents;
  };
  const Case cases[] = {
      {"5", 500},          {"5.5", 550},        {"-3.25", -325},    {"+2", 200},
      {".5", 50},          {"1.234", 123},      {"12.", 1200},      {"-", 0},
      {"  7  ", 700},      {"", 0},             {"-$1,234.5", -123450},
      {"\x9C" "0.99", 99},  {"1,000,000", 100000000},              {"$", 0},
      {"12..50", {}},      {"12.3.4", {}},      {"12-", {}},        {"1-2", {}},
      {"5.5.5", {}},       {"1e3", {}},         {"1 000", {}},      {"$-5", {}},
      {"1,23", {}},        {"1234,567", {}},    {"1,,234", {}},     {"1,234.5,6", {}},
      {"12 rent", {}},     {"+-1", {}},         {"$$1", {}},        {"1$", {}},
  };
  for (const Case& c : cases) {
    const std::optional<CentsResult> r = WholeEntryCents(c.typed);
    ASSERT_EQ(r.has_value(), c.cents.has_value()) << c.typed;
    if (r) {
      EXPECT_TRUE(r->ok) << c.typed;
      EXPECT_EQ(r->cents, *c.cents) << c.typed;
    }
  }
  EXPECT_FALSE(WholeEntryCents("99,999,999,999")->ok);  // whole, but beyond 32-bit cents
  // The plain numbers a file may hold as amounts: the same scan, without blanks, currency
  // signs or commas, and at most two decimals.
  const std::pair<const char*, bool> plain[] = {
      {"25", true},   {"-3.25", true}, {"+.5", true},   {"12.", true},    {"1.234", false},
      {"", false},    {"-", false},    {".", false},    {" 5", false},    {"5 ", false},
      {"$5", false},  {"1,000", false}, {"1e3", false}, {"1.2.3", false}, {"5-", false},
  };
  for (const auto& [text, is_plain] : plain) EXPECT_EQ(IsPlainNumber(text), is_plain) << '"' << text << '"';
  EXPECT_TRUE(BeginsWithCurrencyAmount("$45.00"));
  EXPECT_TRUE(BeginsWithCurrencyAmount("\xEE" "5"));
  EXPECT_FALSE(BeginsWithCurrencyAmount("$ rent"));
  EXPECT_FALSE(BeginsWithCurrencyAmount("45"));
}

TEST(MoneyTextTest, CellTextsAndCellEnds) {
  const std::pair<std::int32_t, const char*> cells[] = {
      {12345, "   123.45 "}, {100, "     1.00 "}, {45, "     0.45 "},
      {5, "     0.05 "},     {-5, "    -0.05 "},  {-12345, "  -123.45 "},
      {0, "     0.00 "},
      // The highest amount loses only its sign position; the lowest fills the cell.
      {99999999, "999999.99 "}, {-9999999, "-99999.99 "},
  };
  for (const auto& [cents, cell] : cells) EXPECT_EQ(MoneyCell(cents), cell) << cents;
}

TEST(MoneyTextTest, AmountsBeyondTheCellShowAsterisks) {
  // The first two values lie one cent past the amounts that still fill a cell, 99999999 and
  // -9999999. The last, 2 to the 40th, has 32 zero low bits, so narrowing it to 32 bits would show
  // 0.00 instead of asterisks.
  for (std::int64_t cents : {std::int64_t{100000000}, std::int64_t{-10000000},
                             std::int64_t{2147483647}, std::int64_t{-2147483648},
                             std::int64_t{1} << 40}) {
    EXPECT_EQ(MoneyCell(cents), "********* ") << cents;
    EXPECT_EQ(MoneyCell(cents), kOutOfRangeCell);
    EXPECT_FALSE(FitsCell(cents));
  }
  EXPECT_TRUE(FitsCell(kHighestCellCents));
  EXPECT_TRUE(FitsCell(kLowestCellCents));
}

TEST(MoneyTextTest, StripPoint) {
  // The up to two characters after the first point move left over it and a blank fills the gap, so
  // the length stays the same. In "1.2.3" the "2." moves, which gives "12. 3"; a point with
  // nothing after it stays.
  const std::pair<const char*, const char*> cases[] = {
      {"   123.45 ", "   12345  "}, {"    -0.05 ", "    -005  "}, {"12.50", "1250 "},
      {"25", "25"},                 {"12.", "12."},               {".", "."},
      {"12.5", "125 "},             {"", ""},                      {"1.2.3", "12. 3"},
  };
  for (const auto& [in, out] : cases) {
    // StripPoint edits its argument in place, so each case needs its own copy.
    std::string text = in;
    StripPoint(text);
    EXPECT_EQ(text, out) << '"' << in << '"';
  }
}

TEST(MoneyTextTest, LeadingNumber) {
  struct Case {
    const char* text;
    double value;
    // Separates a zero that was read from a zero that only means no number was found, as for
    // "abc".
    bool digits;
    bool exponent;
  };
  const Case cases[] = {
      {" \t\n12.5x", 12.5, true, false},
      {" 0 5", 0, true, false},       // an embedded blank stops reading
      {"12 34", 12, true, false},
      {"-7", -7, true, false},
      {"+.25", 0.25, true, false},
      {"1.2.3", 1.2, true, false},    // a second point stops reading
      {"abc", 0, false, false},
      {"-", 0, false, false},
      {".", 0, false, false},
      {"", 0, false, false},
      {"1E3", 1000, true, true},
      {"2.5e-1", 0.25, true, true},
      {"3d2", 300, true, true},
      {"4D+1", 40, true, true},
      {"5e", 5, true, false},         // a letter without digits is no exponent
      {"6e+", 6, true, false},
      {"7E 2", 7, true, false},
      {"e5", 0, false, false},
      {"\r5", 0, false, false},       // only blanks, tabs and line feeds are skipped
      {"000123", 123, true, false},
      {"0.000125", 0.000125, true, false},
  };
  for (const Case& c : cases) {
    const LeadingValue v = LeadingNumber(c.text);
    EXPECT_DOUBLE_EQ(v.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(v.has_digits, c.digits) << '"' << c.text << '"';
    EXPECT_EQ(v.has_exponent, c.exponent) << '"' << c.text << '"';
  }
  // The exponent itself is too big for a 32-bit integer; it must not wrap round to a small or
  // negative one.
  EXPECT_TRUE(std::isinf(LeadingNumber("1e999999999999999999").value));
  EXPECT_LT(LeadingNumber("-1e400").value, 0);
  EXPECT_EQ(LeadingNumber("1e-999999").value, 0);
}

TEST(MoneyTextTest, RoundsHalfToEven) {
  // A stored text without a point reads as cents directly, so exponents give fractions.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"25e-1", 2},      {"35e-1", 4},      {"-25e-1", -2},   {"-35e-1", -4},
      {"251e-2", 3},     {"249e-2", 2},     {"5e-1", 0},      {"15e-1", 2},
      {"2500001e-6", 3}, {"5e-9", 0},       {"9999e-4", 1},   {"-5e-1", 0},
  };
  for (const auto& [text, cents] : cases) {
    const CentsResult r = CellCents(text);
    EXPECT_TRUE(r.ok) << text;
    EXPECT_EQ(r.cents, cents) << text;
  }
}

// With its point stripped, a stored amount reads directly as cents: "   123.45 " becomes "   12345
// ", then 12345. Hence "12.5" gives 125 and not 1250. Blank cells and labels count as a valid
// zero.
TEST(MoneyTextTest, CellCentsReadsStoredCells) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"   123.45 ", 12345}, {"    -0.05 ", -5}, {"          ", 0},
      {"Groceries ", 0},     {"999999.99 ", 99999999},
      {"     12.5", 125},   // a hand-edited value ending one character after its point
      {"      12.", 12},     // the point is last: left in place, reading stops there
  };
  for (const auto& [cell, cents] : cases) {
    const CentsResult r = CellCents(cell);
    EXPECT_TRUE(r.ok) << cell;
    EXPECT_EQ(r.cents, cents) << '"' << cell << '"';
  }
}

TEST(MoneyTextTest, EveryCellAmountReadsBack) {
  for (std::int64_t v = kLowestCellCents; v <= kHighestCellCents; ++v) {
    const std::string cell = MoneyCell(v);
    const CentsResult stored = CellCents(cell);
    // The typed-entry reader gets the padded cell too, so it must accept the leading blanks and
    // the trailing one.
    const CentsResult typed = EntryCents(cell);
    if (!stored.ok || stored.cents != v || !typed.ok || typed.cents != v) {
      // FAIL leaves the test at the first mismatch, so one broken rule does not report every
      // amount in the range.
      FAIL() << v << " -> \"" << cell << "\" -> " << stored.cents << ", " << typed.cents;
    }
  }
}

TEST(MoneyTextTest, NumbersBeyondThirtyTwoBitsAreNotOk) {
  // 21474836.48 is 2147483648 cents, one above the highest 32-bit value, and -21474836.49 is one
  // below the lowest. 5e1 is refused although 50.00 would fit, so an exponent in an entry is not
  // simply worked out and multiplied by 100.
  const char* too_big[] = {"99999999999", "21474836.48", "-21474836.49", "5e1",
                           "1e99999999999999999999", "-9e9", "1e5.5",
                           "99999999999999999999999999999.99"};
  for (const char* text : too_big) EXPECT_FALSE(EntryCents(text).ok) << text;
  // Without a point the stored text already counts cents, so this is one cent too many.
  EXPECT_FALSE(CellCents("2147483648").ok);
  EXPECT_FALSE(CellCents("1e10").ok);
  // The very ends of the 32-bit range still convert.
  const CentsResult high = EntryCents("21474836.47");
  EXPECT_TRUE(high.ok);
  EXPECT_EQ(high.cents, 2147483647);
  const CentsResult low = EntryCents("-21474836.48");
  EXPECT_TRUE(low.ok);
  EXPECT_EQ(low.cents, std::numeric_limits<std::int32_t>::min());
  // Tiny numbers are zero, not an error; leading zeros do not count as digits of size.
  EXPECT_TRUE(EntryCents("1e-300").ok);
  EXPECT_EQ(EntryCents("1e-300").cents, 0);
  const CentsResult zeros = EntryCents("0000000000000000000012");
  EXPECT_TRUE(zeros.ok);
  EXPECT_EQ(zeros.cents, 1200);
}

}  // namespace
}  // namespace fundlark
