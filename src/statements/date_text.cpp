// Reading dates: the time cut off, the rest split into numbers and words, then the forms
// year-month-day, day-month-year (the month a number or a name) and month-day-year.
#include "statements/date_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "statements/statement_text.h"

namespace fundlark {
namespace {

// Month names by their first letters in English, German, French, Spanish, Dutch and
// Italian, folded to lower case; longer prefixes first where one begins another (juin, juil).
struct MonthPrefix {
  std::string_view prefix;
  int month;
};
constexpr std::array<MonthPrefix, 33> kMonthPrefixes = {{
    {"juin", 6}, {"juil", 7}, {"jan", 1}, {"j\xC3\xA4n", 1}, {"ene", 1}, {"gen", 1},
    {"feb", 2}, {"f\xC3\xA9v", 2}, {"fev", 2}, {"mar", 3}, {"m\xC3\xA4r", 3}, {"mrz", 3},
    {"mrt", 3}, {"apr", 4}, {"avr", 4}, {"abr", 4}, {"may", 5}, {"mai", 5}, {"mei", 5},
    {"mag", 5}, {"jun", 6}, {"giu", 6}, {"jul", 7}, {"lug", 7}, {"aug", 8}, {"ao\xC3\xBB", 8},
    {"aou", 8}, {"ago", 8}, {"sep", 9}, {"set", 9}, {"oct", 10}, {"okt", 10}, {"ott", 10},
}};
constexpr std::array<MonthPrefix, 4> kLateMonthPrefixes = {{
    {"nov", 11}, {"dec", 12}, {"d\xC3\xA9" "c", 12}, {"dez", 12},
}};
constexpr std::string_view kDic = "dic";  // Spanish and Italian December

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == '-' || c == '.' || c == '/' || c == ',' || c == ' ' || c == '\''; }

int MonthOfName(std::string_view word) {
  if (word.size() < 3 || word.size() > 12) return 0;
  const std::string folded = FoldCase(word);
  for (const MonthPrefix& m : kMonthPrefixes) {
    if (folded.starts_with(m.prefix)) return m.month;
  }
  for (const MonthPrefix& m : kLateMonthPrefixes) {
    if (folded.starts_with(m.prefix)) return m.month;
  }
  return folded.starts_with(kDic) ? 12 : 0;
}

// The date part without a time after it: a time is a number with a colon, after a blank or T.
std::string_view WithoutTime(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return text;
  std::size_t cut = colon;
  while (cut > 0 && IsDigit(text[cut - 1])) --cut;
  if (cut == 0) return {};
  if (text[cut - 1] == 'T' || text[cut - 1] == ' ') return TrimStatementBlanks(text.substr(0, cut - 1));
  return {};
}

struct Token {
  std::string_view text;
  bool number = false;
};

// Numbers and words, split at - . / , blank and apostrophe; nothing else may occur.
std::optional<std::vector<Token>> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    const bool number = IsDigit(text[i]);
    while (i < text.size() && !IsSeparator(text[i]) && IsDigit(text[i]) == number) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (!number && !(c >= 0x80 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'))) return std::nullopt;
      ++i;
    }
    if (tokens.size() == 4) return std::nullopt;
    tokens.push_back({text.substr(start, i - start), number});
  }
  return tokens;
}

int Value(std::string_view digits) {
  int v = 0;
  for (const char c : digits) v = v * 10 + (c - '0');
  return v;
}

// A year of two or four digits: 00 to 69 are this century, 70 to 99 the last.
int YearOf(std::string_view digits) {
  if (digits.size() == 4) return Value(digits);
  if (digits.size() != 2) return 0;
  const int yy = Value(digits);
  return yy < 70 ? 2000 + yy : 1900 + yy;
}

bool DayOrMonth(const Token& t) { return t.number && t.text.size() <= 2; }

struct Parts {
  CivilDate date;
  bool numeric_day_month = false;  // day and month both numbers: their order is in question
  int first = 0, second = 0;
};

std::optional<Parts> Split(std::string_view text) {
  text = WithoutTime(TrimStatementBlanks(text));
  if (text.empty()) return std::nullopt;
  if (text.size() == 8 && std::all_of(text.begin(), text.end(), IsDigit)) {
    return Parts{{Value(text.substr(0, 4)), Value(text.substr(4, 2)), Value(text.substr(6, 2))}};
  }
  std::optional<std::vector<Token>> tokens = Tokens(text);
  if (!tokens) return std::nullopt;
  std::vector<Token>& t = *tokens;
  // A weekday before the date (Mon, 15 Mar 2026) says nothing.
  if (t.size() == 4 && !t[0].number && MonthOfName(t[0].text) == 0) t.erase(t.begin());
  if (t.size() != 3) return std::nullopt;
  if (t[0].number && t[0].text.size() == 4) {  // year, month, day
    const int month = t[1].number ? (t[1].text.size() <= 2 ? Value(t[1].text) : 0) : MonthOfName(t[1].text);
    if (!DayOrMonth(t[2])) return std::nullopt;
    return Parts{{Value(t[0].text), month, Value(t[2].text)}};
  }
  if (!t[2].number) return std::nullopt;
  const int year = YearOf(t[2].text);
  if (DayOrMonth(t[0]) && !t[1].number) return Parts{{year, MonthOfName(t[1].text), Value(t[0].text)}};
  if (!t[0].number && DayOrMonth(t[1])) return Parts{{year, MonthOfName(t[0].text), Value(t[1].text)}};
  if (DayOrMonth(t[0]) && DayOrMonth(t[1])) {
    return Parts{{year, 0, 0}, true, Value(t[0].text), Value(t[1].text)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<DateReading> ReadDateText(std::string_view text, DayMonth order) {
  std::optional<Parts> parts = Split(text);
  if (!parts) return std::nullopt;
  DateReading reading{parts->date};
  if (parts->numeric_day_month) {
    const bool day_first = order == DayMonth::kDayFirst;
    reading.date.day = day_first ? parts->first : parts->second;
    reading.date.month = day_first ? parts->second : parts->first;
    reading.open = parts->first <= 12 && parts->second <= 12;
  }
  if (!ValidDate(reading.date)) return std::nullopt;
  return reading;
}

DateClue DateOrderClue(std::string_view text) {
  const std::optional<Parts> parts = Split(text);
  if (!parts || !parts->numeric_day_month) return DateClue::kNone;
  if (parts->first > 12 && parts->second <= 12) return DateClue::kDayFirst;
  if (parts->second > 12 && parts->first <= 12) return DateClue::kMonthFirst;
  return DateClue::kNone;
}

void DateOrderFinder::Add(std::string_view text) {
  switch (DateOrderClue(text)) {
    case DateClue::kDayFirst: day_first_ = true; break;
    case DateClue::kMonthFirst: month_first_ = true; break;
    case DateClue::kNone: break;
  }
}

DateOrder DateOrderFinder::Order() const {
  // Both kinds of clue: the file is inconsistent; day first, and the rows that disagree fail.
  if (month_first_ && !day_first_) return {DayMonth::kMonthFirst, true};
  return {DayMonth::kDayFirst, day_first_ || month_first_};
}

}  // namespace fundlark
