// Dates as banks write them: 2026-03-15, 20260315, 15.03.2026, 15/03/2026, 03/15/2026,
// two-digit years, 15-Mar-26, 15 März 2026, Mar 15, 2026, with or without a time after them.
#pragma once

#include <optional>
#include <string_view>

#include "statements/statement.h"

namespace fundlark {

enum class DayMonth { kDayFirst, kMonthFirst };

struct DateReading {
  CivilDate date;
  bool open = false;  // numeric day and month, both 12 or less: could be read the other way
};

// The date, reading an all-numeric day and month in the order given; nothing when the text
// is not a date.
std::optional<DateReading> ReadDateText(std::string_view text, DayMonth order);

// What a date tells about the order of day and month: a first number above 12 settles day
// first, a second number above 12 month first; other dates tell nothing.
enum class DateClue { kNone, kDayFirst, kMonthFirst };
DateClue DateOrderClue(std::string_view text);

// The order a file's dates settle, from the clues of all of them: day first unless only
// month-first clues were seen; unsettled when none was.
struct DateOrder {
  DayMonth order = DayMonth::kDayFirst;
  bool settled = false;
};
class DateOrderFinder {
 public:
  void Add(std::string_view text);
  DateOrder Order() const;

 private:
  bool day_first_ = false;
  bool month_first_ = false;
};

}  // namespace fundlark
