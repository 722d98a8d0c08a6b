// Dates, the failure answer and the day/month swap shared by every reader.
#include "statements/statement.h"

#include <cstdio>
#include <utility>

#include "statements/text_encoding.h"

namespace fundlark {

// Checks and formats calendar dates, builds a failed read, turns open dates round and cleans
// descriptions. CleanDescription converts to UTF-8 first, folds blanks next and cuts last through
// CutUtf8, so the byte limit applies to the cleaned text.
bool ValidDate(const CivilDate& date) {
  if (date.year < 1000 || date.year > 9999 || date.month < 1 || date.month > 12) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  const int days = kDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
  return date.day >= 1 && date.day <= days;
}

std::string IsoDateText(const CivilDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

StatementRead ReadFailure(std::string error) {
  StatementRead read;
  read.error = std::move(error);
  return read;
}

void SwapDayAndMonth(Statement& statement) {
  for (StatementRow& row : statement.rows) {
    // The row's flag stays set, so a second call turns the dates back.
    if (row.day_month_open) std::swap(row.date.day, row.date.month);
  }
  statement.day_month_unsettled = false;
}

std::string CutUtf8(std::string text, std::size_t max) {
  if (text.size() <= max) return text;
  // text[max] is the first byte dropped. With max 200 and a two-byte character at 199 and 200, the
  // loop steps back to 199 and drops it whole.
  std::size_t end = max;
  // Continuation bytes are 10xxxxxx: step back to the start of the character cut.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string CleanDescription(std::string_view text) {
  const std::string utf8 = StatementText(text);
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    // Without the cast, bytes from 80h could compare as negative and become blanks.
    const char kept = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    if (kept == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += kept;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return CutUtf8(std::move(out), kMaxDescriptionBytes);
}

}  // namespace fundlark
