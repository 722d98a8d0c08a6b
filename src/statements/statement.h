// A bank statement as the readers give it: dated rows of signed cents with the description and
// the bank's own id, the rows that could not be read kept apart, and the limits every reader
// holds to.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fundlark {

// More rows than a household's statement ever holds: a larger file is refused, not read.
constexpr std::size_t kMaxStatementRows = 100000;
// The largest statement file read at all, so that memory stays bounded before a row is counted.
constexpr std::size_t kMaxStatementBytes = 64u << 20;
// A description is kept to this many bytes (cut at a character's start).
constexpr std::size_t kMaxDescriptionBytes = 200;

struct CivilDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to the month's length
  auto operator<=>(const CivilDate&) const = default;
};

// True for a date of the proleptic Gregorian calendar with a four-digit year.
bool ValidDate(const CivilDate& date);
// "2026-03-15".
std::string IsoDateText(const CivilDate& date);

struct StatementRow {
  CivilDate date;
  std::int64_t cents = 0;   // money in is positive, money out negative
  std::string description;  // UTF-8
  std::string id;           // the bank's own id for the row (OFX FITID); empty when none
  int line = 0;             // the line of the file (delimited text) or the entry (QIF, OFX)
  bool day_month_open = false;  // its date could be read either way round (03/04/2026)
};

// A row left out because its date or amount cannot be read, with the reason and its text.
struct UnreadableRow {
  int line = 0;
  std::string reason;
  std::string text;
};

struct Statement {
  std::vector<StatementRow> rows;
  std::vector<UnreadableRow> unreadable;
  // No date in the file settles whether 03/04 is the 3rd of April or the 4th of March: the
  // rows were read day first, and SwapDayAndMonth reads them month first.
  bool day_month_unsettled = false;
};

// A reader's answer: the statement, or why the file cannot be read as one.
struct StatementRead {
  bool ok = false;
  std::string error;  // "has no amount column": the caller puts the file's name before it
  Statement statement;
};

StatementRead ReadFailure(std::string error);

// Reads every open date month first instead of day first.
void SwapDayAndMonth(Statement& statement);

// The text cut to at most max bytes, never inside a UTF-8 character.
std::string CutUtf8(std::string text, std::size_t max);
// A description as rows keep it: UTF-8 (else read as Windows-1252), control bytes and runs of
// blanks made one blank, trimmed, cut to kMaxDescriptionBytes.
std::string CleanDescription(std::string_view text);

}  // namespace fundlark
