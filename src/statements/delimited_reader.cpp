// The delimited statement reader: delimiter, header, columns, then one row per record. A
// record whose date or amount cannot be read is kept as unreadable, never guessed.
#include "statements/delimited_reader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "statements/amount_text.h"
#include "statements/date_text.h"
#include "statements/delimited_fields.h"
#include "statements/header_names.h"
#include "statements/statement_text.h"

namespace fundlark {
namespace {

// Account details, titles and blank lines a bank puts above the header.
constexpr std::size_t kMaxLinesBeforeHeader = 30;
// The records a column's content is judged on, and the share that must fit.
constexpr std::size_t kContentSample = 200;
constexpr double kContentShare = 0.6;
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

struct Layout {
  std::size_t date = kNoColumn;
  std::size_t amount = kNoColumn;
  std::size_t debit = kNoColumn;
  std::size_t credit = kNoColumn;
  std::size_t direction = kNoColumn;
  std::vector<std::size_t> description;
  bool HasAmount() const { return amount != kNoColumn || debit != kNoColumn || credit != kNoColumn; }
};

std::string_view Field(const Record& record, std::size_t column) {
  return column < record.fields.size() ? TrimStatementBlanks(record.fields[column]) : std::string_view{};
}

bool Used(const Layout& layout, std::size_t column) {
  return column == layout.date || column == layout.amount || column == layout.debit ||
         column == layout.credit || column == layout.direction ||
         std::find(layout.description.begin(), layout.description.end(), column) != layout.description.end();
}

std::size_t Letters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
  }));
}

bool IsDate(std::string_view text) { return ReadDateText(text, DayMonth::kDayFirst) || ReadDateText(text, DayMonth::kMonthFirst); }

// A column none of the names took whose every value is a debit or credit word.
bool DirectionColumn(const std::vector<Record>& records, std::size_t from, std::size_t column) {
  std::size_t seen = 0;
  for (std::size_t r = from; r < records.size() && r < from + kContentSample; ++r) {
    const std::string_view value = Field(records[r], column);
    if (value.empty()) continue;
    if (ReadDirection(value) == Direction::kUnknown) return false;
    ++seen;
  }
  return seen > 0;
}

// The non-date, non-amount column with the most letters, for a file whose descriptions have
// no header name.
std::size_t WordiestColumn(const std::vector<Record>& records, std::size_t from, const Layout& layout) {
  std::size_t columns = 0;
  for (std::size_t r = from; r < records.size() && r < from + kContentSample; ++r) {
    columns = std::max(columns, records[r].fields.size());
  }
  std::size_t best = kNoColumn, best_letters = 0;
  for (std::size_t c = 0; c < columns; ++c) {
    if (Used(layout, c)) continue;
    std::size_t letters = 0;
    for (std::size_t r = from; r < records.size() && r < from + kContentSample; ++r) {
      letters += Letters(Field(records[r], c));
    }
    if (letters > best_letters) best = c, best_letters = letters;
  }
  return best;
}

// The header among the first lines: the first record naming a date and an amount column.
// names_date tells whether some record named a date column without an amount column.
std::optional<std::size_t> FindHeader(const std::vector<Record>& records, Layout& layout, bool& names_date) {
  const std::size_t last = std::min(records.size(), kMaxLinesBeforeHeader + 1);
  for (std::size_t r = 0; r < last; ++r) {
    Layout found;
    int date_rank = 0;
    for (std::size_t c = 0; c < records[r].fields.size(); ++c) {
      const std::optional<HeaderMatch> match = MatchHeader(records[r].fields[c]);
      if (!match) continue;
      switch (match->role) {
        case ColumnRole::kDate:
          if (found.date == kNoColumn || match->rank < date_rank) found.date = c, date_rank = match->rank;
          break;
        case ColumnRole::kAmount: if (found.amount == kNoColumn) found.amount = c; break;
        case ColumnRole::kDebit: if (found.debit == kNoColumn) found.debit = c; break;
        case ColumnRole::kCredit: if (found.credit == kNoColumn) found.credit = c; break;
        case ColumnRole::kDirection: if (found.direction == kNoColumn) found.direction = c; break;
        case ColumnRole::kDescription: found.description.push_back(c); break;
      }
    }
    names_date = names_date || found.date != kNoColumn;
    if (found.date == kNoColumn || !found.HasAmount()) continue;
    if (found.amount != kNoColumn && found.direction == kNoColumn) {
      for (std::size_t c = 0; c < records[r].fields.size(); ++c) {
        if (!Used(found, c) && DirectionColumn(records, r + 1, c)) {
          found.direction = c;
          break;
        }
      }
    }
    if (found.description.empty()) {
      const std::size_t wordiest = WordiestColumn(records, r + 1, found);
      if (wordiest != kNoColumn) found.description.push_back(wordiest);
    }
    layout = found;
    return r;
  }
  return std::nullopt;
}

// Columns by what they hold, for a file without a header we know, judged on the records of
// the most common field count (titles above have fewer): the first column of dates, the first
// of amounts with decimals, the wordiest for the description. The records before the first
// whose date reads (titles, an unknown header) are left out.
std::size_t LayoutByContent(const std::vector<Record>& records, Layout& layout) {
  std::map<std::size_t, std::size_t> counts;
  for (std::size_t r = 0; r < records.size() && r < kContentSample; ++r) ++counts[records[r].fields.size()];
  std::size_t columns = 0, most = 0;
  for (const auto& [fields, n] : counts) {
    if (n > most) columns = fields, most = n;
  }
  std::vector<const Record*> sample;
  for (std::size_t r = 0; r < records.size() && sample.size() < kContentSample; ++r) {
    if (records[r].fields.size() == columns) sample.push_back(&records[r]);
  }
  const auto share = [&](auto fits, std::size_t c) {
    std::size_t n = 0;
    for (const Record* record : sample) n += fits(Field(*record, c)) ? 1 : 0;
    return sample.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(sample.size());
  };
  for (std::size_t c = 0; c < columns && layout.date == kNoColumn; ++c) {
    if (share(IsDate, c) >= kContentShare) layout.date = c;
  }
  for (std::size_t c = 0; c < columns && layout.amount == kNoColumn; ++c) {
    if (c == layout.date) continue;
    const double amounts = share([](std::string_view t) { return ReadAmountText(t).has_value(); }, c);
    if (amounts >= kContentShare && share(HasDecimals, c) > 0) layout.amount = c;
  }
  const std::size_t wordiest = WordiestColumn(records, 0, layout);
  if (wordiest != kNoColumn) layout.description.push_back(wordiest);
  std::size_t first = 0;
  while (layout.date != kNoColumn && first < records.size() && first < kMaxLinesBeforeHeader &&
         !IsDate(Field(records[first], layout.date))) {
    ++first;
  }
  return first;
}

std::string RecordText(const Record& record, char delimiter) {
  std::string text;
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (i > 0) text += delimiter;
    text += record.fields[i];
  }
  return CleanDescription(text);
}

std::string JoinedDescription(const Record& record, const Layout& layout) {
  std::string text;
  for (const std::size_t c : layout.description) {
    const std::string_view part = Field(record, c);
    if (part.empty() || text.find(part) != std::string::npos) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
  return CleanDescription(text);
}

// The row's signed amount: one column with its own sign or a direction beside it, or a
// debit and a credit column.
std::optional<std::int64_t> RowCents(const Record& record, const Layout& layout) {
  if (layout.amount != kNoColumn) {
    const std::optional<std::int64_t> cents = ReadAmountText(Field(record, layout.amount));
    if (!cents || layout.direction == kNoColumn) return cents;
    switch (ReadDirection(Field(record, layout.direction))) {
      case Direction::kOut: return -std::llabs(*cents);
      case Direction::kIn: return std::llabs(*cents);
      case Direction::kUnknown: return cents;
    }
  }
  const std::string_view debit = Field(record, layout.debit);
  const std::string_view credit = Field(record, layout.credit);
  if (debit.empty() && credit.empty()) return std::nullopt;
  std::int64_t cents = 0;
  if (!debit.empty()) {
    const std::optional<std::int64_t> out = ReadAmountText(debit);
    if (!out) return std::nullopt;
    cents -= std::llabs(*out);
  }
  if (!credit.empty()) {
    const std::optional<std::int64_t> in = ReadAmountText(credit);
    if (!in) return std::nullopt;
    cents += std::llabs(*in);
  }
  return cents;
}

}  // namespace

StatementRead ReadDelimitedStatement(std::string_view text) {
  const char delimiter = SniffDelimiter(text);
  Records split = SplitRecords(text, delimiter, kMaxStatementRows + kMaxLinesBeforeHeader + 1);
  std::vector<Record>& records = split.records;
  if (records.empty()) return ReadFailure("holds no rows");

  Layout layout;
  std::size_t first = 0;
  bool names_date = false;
  if (const std::optional<std::size_t> header = FindHeader(records, layout, names_date)) {
    first = *header + 1;
  } else {
    first = LayoutByContent(records, layout);
  }
  if (layout.date == kNoColumn) return ReadFailure(names_date ? "has no amount column" : "has no date column");
  if (!layout.HasAmount()) return ReadFailure("has no amount column");
  if (split.truncated || records.size() - first > kMaxStatementRows) {
    return ReadFailure("has over 100,000 rows");
  }

  DateOrderFinder finder;
  for (std::size_t r = first; r < records.size(); ++r) finder.Add(Field(records[r], layout.date));
  const DateOrder order = finder.Order();

  StatementRead read;
  read.ok = true;
  Statement& statement = read.statement;
  statement.rows.reserve(records.size() - first);
  for (std::size_t r = first; r < records.size(); ++r) {
    const Record& record = records[r];
    const std::optional<DateReading> date = ReadDateText(Field(record, layout.date), order.order);
    const std::optional<std::int64_t> cents = RowCents(record, layout);
    if (!date || !cents) {
      statement.unreadable.push_back({record.line,
                                      !date ? "the date cannot be read" : "the amount cannot be read",
                                      RecordText(record, delimiter)});
      continue;
    }
    StatementRow row;
    row.date = date->date;
    row.cents = *cents;
    row.description = JoinedDescription(record, layout);
    row.line = record.line;
    row.day_month_open = date->open && !order.settled;
    statement.day_month_unsettled = statement.day_month_unsettled || row.day_month_open;
    statement.rows.push_back(std::move(row));
  }
  // The records are no longer needed: free them before the caller keeps the rows.
  records.clear();
  records.shrink_to_fit();
  if (statement.rows.empty() && statement.unreadable.empty()) return ReadFailure("holds no rows");
  return read;
}

}  // namespace fundlark
