// Tests of the amount and date forms banks write, and of the day/month order a file settles.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "statements/amount_text.h"
#include "statements/date_text.h"

namespace fundlark {
namespace {

// Bank texts are turned into signed cents or calendar dates, and texts that fit neither form must
// come back as an empty optional rather than a guess. Amounts and dates are read one text at a
// time by free functions. Day and month order needs more: a reading is marked open when its
// numbers fit both orders, and DateOrderFinder collects a file's dates to find one that decides.
TEST(AmountTextTest, BankFormsReadAsSignedCents) {
  // A lone separator followed by three digits groups thousands, so "1.234" is 123400 cents, while
  // "0,5" has a decimal part and is 50. With both separators present the last one marks the
  // decimals. DR and a trailing minus make the amount negative, CR leaves it positive. Some
  // literals are split because a hex escape would swallow the digits after it.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"1234.56", 123456},      {"1,234.56", 123456},      {"1.234,56", 123456},
      {"1 234,56", 123456},     {"1\xC2\xA0" "234,56", 123456}, {"1'234.56", 123456},
      {"(12.50)", -1250},       {"12.50-", -1250},         {"12.50 CR", 1250},
      {"12.50 DR", -1250},      {"12.50dr", -1250},        {"-42.10", -4210},
      {"+7", 700},              {"\xE2\x82\xAC 12,30", 1230}, {"12,30 \xE2\x82\xAC", 1230},
      {"-\xE2\x82\xAC" "5.00", -500}, {"$1,000.00", 100000}, {"EUR -3,50", -350},
      {"-3.50 USD", -350},      {"1.234", 123400},         {"1,234", 123400},
      {"0,5", 50},              {".75", 75},               {"\xE2\x88\x92" "2.00", -200},
      {"12.345.678,90", 1234567890}, {"  19.99  ", 1999},
  };
  for (const auto& [text, cents] : cases) {
    const std::optional<std::int64_t> read = ReadAmountText(text);
    // Stops before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, cents) << text;
  }
}

TEST(AmountTextTest, TextsThatAreNotOneAmountAreRefused) {
  // Among these are dates, doubled signs such as "(-5)" and "5 CR-", and groups of the wrong size
  // as in "1,23,4.00".
  for (const char* text : {"", "abc", "15.03.2026", "2026-03-15", "12.345,678", "1,23,4.00",
                           "1.2.3", "12.5.", "--5", "(-5)", "5 CR-", "1.234.5", "12a",
                           "1234567890123456", "12.5555"}) {
    EXPECT_FALSE(ReadAmountText(text).has_value()) << text;
  }
}

// "1,234" counts as whole for the same reason that it reads as 1234 units above: three digits
// after a single separator are a group.
TEST(AmountTextTest, DecimalsTellAmountsFromWholeNumbers) {
  EXPECT_TRUE(HasDecimals("12.50"));
  EXPECT_TRUE(HasDecimals("-1.234,5"));
  EXPECT_FALSE(HasDecimals("1234"));
  EXPECT_FALSE(HasDecimals("1,234"));
  EXPECT_FALSE(HasDecimals("text"));
}

TEST(DateTextTest, DateFormsRead) {
  struct Case {
    const char* text;
    DayMonth order;
    CivilDate date;
    // True when both numbers could be the month: 03/04 is open, 15/03 is not.
    bool open;
  };
  // The order matters only for open dates: 03/04/2026 is 3 April or 4 March, but "15-Mar-26" is 15
  // March even with kMonthFirst. Two-digit years fall in either century, 26 in 2026 and 99 in
  // 1999.
  const Case cases[] = {
      {"2026-03-15", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"2026/03/05", DayMonth::kMonthFirst, {2026, 3, 5}, false},
      {"20260315", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"15.03.2026", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"15/03/2026", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"03/15/2026", DayMonth::kMonthFirst, {2026, 3, 15}, false},
      {"03/04/2026", DayMonth::kDayFirst, {2026, 4, 3}, true},
      {"03/04/2026", DayMonth::kMonthFirst, {2026, 3, 4}, true},
      {"15.03.26", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"1/2/99", DayMonth::kMonthFirst, {1999, 1, 2}, true},
      {"15-Mar-26", DayMonth::kMonthFirst, {2026, 3, 15}, false},
      {"Mar 15, 2026", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"March 15, 2026", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"15. M\xC3\xA4rz 2026", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"2 d\xC3\xA9" "c. 2026", DayMonth::kDayFirst, {2026, 12, 2}, false},
      {"5 juil 2026", DayMonth::kDayFirst, {2026, 7, 5}, false},
      {"5 juin 2026", DayMonth::kDayFirst, {2026, 6, 5}, false},
      {"12-ago-2026", DayMonth::kDayFirst, {2026, 8, 12}, false},
      {"1 mei 2026", DayMonth::kDayFirst, {2026, 5, 1}, false},
      {"31 dic 2026", DayMonth::kDayFirst, {2026, 12, 31}, false},
      {"Mon, 16 Mar 2026", DayMonth::kDayFirst, {2026, 3, 16}, false},
      {"2026-03-15T10:30:00", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"15.03.2026 10:30", DayMonth::kDayFirst, {2026, 3, 15}, false},
      {"3/15'26", DayMonth::kMonthFirst, {2026, 3, 15}, false},
      {"29.02.2028", DayMonth::kDayFirst, {2028, 2, 29}, false},
  };
  for (const Case& c : cases) {
    const std::optional<DateReading> read = ReadDateText(c.text, c.order);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(read->date, c.date) << c.text;
    EXPECT_EQ(read->open, c.open) << c.text;
  }
}

TEST(DateTextTest, NonDatesAndImpossibleDatesRefused) {
  // The calendar is checked as well as the form: 2027 is no leap year, so 29 February is refused,
  // while the table above accepts it for 2028.
  for (const char* text : {"", "GROCER", "12.50", "32.01.2026", "29.02.2027", "2026-13-01",
                           "15/15/2026", "1234", "Foo 12, 2026", "10:30", "15.03.2026x",
                           "1.2.3.4.5"}) {
    EXPECT_FALSE(ReadDateText(text, DayMonth::kDayFirst).has_value()) << text;
  }
}

TEST(DateTextTest, FileSettlesDayMonthOrderOrLeavesItOpen) {
  struct Case {
    std::vector<const char*> dates;
    DayMonth order;
    bool settled;
  };
  // A number above 12 can only be a day, so 15/04 settles day first and 04/15 month first. The
  // third file has no such date, and its year-first one says nothing about the order, so day first
  // is reported unsettled. Contradicting dates, as in the last file, still give a settled day
  // first.
  const Case cases[] = {
      {{"03/04/2026", "15/04/2026"}, DayMonth::kDayFirst, true},
      {{"03/04/2026", "04/15/2026"}, DayMonth::kMonthFirst, true},
      {{"03/04/2026", "05/06/2026", "2026-07-30"}, DayMonth::kDayFirst, false},
      {{"13/01/2026", "01/13/2026"}, DayMonth::kDayFirst, true},
  };
  for (const Case& c : cases) {
    // A new finder for each file, since it gathers evidence over its Add calls.
    DateOrderFinder finder;
    for (const char* date : c.dates) finder.Add(date);
    EXPECT_EQ(finder.Order().order, c.order) << c.dates.back();
    EXPECT_EQ(finder.Order().settled, c.settled) << c.dates.back();
  }
}

}  // namespace
}  // namespace fundlark
