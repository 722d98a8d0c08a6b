// Reading and writing the journal, and the already-imported rule.
#include "statements/journal.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "statements/amount_text.h"
#include "statements/date_text.h"
#include "statements/field_lines.h"

namespace fundlark {
namespace {

// Turns journal bytes into JournalLine records and back, and compares a statement's rows with
// those records. ReadJournal and JournalText use the same six fields in the same order, so a
// change to one needs the other. Reading is all or nothing: one bad line gives an error and no
// lines.
constexpr std::size_t kJournalFields = 6;

// The journal's dates are always YYYY-MM-DD.
std::optional<CivilDate> IsoDate(std::string_view text) {
  // The shape is tested before the general date reader, so 01/02/2026 is refused although it too
  // has ten characters.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::optional<DateReading> reading = ReadDateText(text, DayMonth::kDayFirst);
  if (!reading) return std::nullopt;
  return reading->date;
}

using RowKey = std::tuple<CivilDate, std::int64_t, std::string_view>;

}  // namespace

std::string JournalFileName(std::string_view sheet_file) {
  const std::size_t slash = sheet_file.rfind('/');
  const std::size_t dot = sheet_file.rfind('.');
  // A dot counts only within the last path part and not as its first character after a slash:
  // dir.d/2026 becomes dir.d/2026.jnl.
  const bool has_extension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1);
  return std::string(has_extension ? sheet_file.substr(0, dot) : sheet_file) + std::string(kJournalExtension);
}

std::string JournalAmountText(std::int64_t cents) {
  // The sign is kept apart because -5 / 100 is 0 and would lose it: -5 gives -0.05. Negating as
  // unsigned also works for the lowest int64.
  const std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  std::string text = std::to_string(magnitude / 100) + "." + std::to_string(magnitude % 100 / 10) +
                     std::to_string(magnitude % 10);
  return cents < 0 ? "-" + text : text;
}

JournalRead ReadJournal(std::string_view bytes) {
  JournalRead read;
  for (const FieldLine& line : ReadFieldLines(bytes)) {
    const std::string bad = "line " + std::to_string(line.line) + " cannot be read";
    if (line.fields.size() != kJournalFields) return JournalRead{false, bad, {}};
    const std::optional<CivilDate> date = IsoDate(line.fields[0]);
    const std::optional<std::int64_t> cents = ReadAmountText(line.fields[1]);
    if (!date || !cents || line.fields[3].empty()) return JournalRead{false, bad, {}};
    read.lines.push_back({*date, *cents, line.fields[2], line.fields[3], line.fields[4], line.fields[5]});
  }
  read.ok = true;
  return read;
}

std::string JournalText(const std::vector<JournalLine>& lines) {
  std::string text;
  for (const JournalLine& line : lines) {
    text += FieldLineText({IsoDateText(line.date), JournalAmountText(line.cents), line.description,
                           line.category, line.statement_file, line.id});
  }
  return text;
}

// The keys view the descriptions of both arguments, so neither may change while the maps live.
// With two equal lines held and three equal rows without ids, the counts 1, 2, 3 give true, true,
// false.
std::vector<bool> AlreadyImported(const std::vector<JournalLine>& journal,
                                  const std::vector<StatementRow>& rows) {
  std::set<std::string_view> ids;
  std::map<RowKey, std::size_t> held;
  for (const JournalLine& line : journal) {
    if (!line.id.empty()) ids.insert(line.id);
    ++held[RowKey{line.date, line.cents, line.description}];
  }
  std::map<RowKey, std::size_t> seen;
  std::vector<bool> imported;
  imported.reserve(rows.size());
  for (const StatementRow& row : rows) {
    if (!row.id.empty()) {
      imported.push_back(ids.contains(row.id));
      continue;
    }
    const RowKey key{row.date, row.cents, row.description};
    const std::size_t up_to_here = ++seen[key];
    const auto found = held.find(key);
    imported.push_back(found != held.end() && found->second >= up_to_here);
  }
  return imported;
}

}  // namespace fundlark
