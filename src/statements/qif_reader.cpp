// The QIF reader: entries gathered first, so that every date of the file settles the order
// of day and month before any is read.
#include "statements/qif_reader.h"

#include <optional>
#include <string>
#include <vector>

#include "statements/amount_text.h"
#include "statements/date_text.h"
#include "statements/statement_text.h"

namespace fundlark {
namespace {

// Reads QIF in three passes over data held in memory. The first splits the text into lines, lets
// lines starting with ! switch sections, and fills an Entry with raw text until ^ closes it. The
// second shows every entry's date to the DateOrderFinder. The third converts dates and amounts
// with the order found, giving a row or an unreadable record for each entry, in file order.
struct Entry {
  int line = 0;
  std::string date, total, unit_total, payee, memo, number;
  std::optional<std::int64_t> split_sum;
  bool split_unreadable = false;
  // A number or split amounts alone do not make an entry.
  bool Empty() const { return date.empty() && total.empty() && unit_total.empty() && payee.empty() && memo.empty(); }
};

// Only the text is folded, so the word must be given in lower case.
bool StartsCaseless(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  return FoldCase(text.substr(0, word.size())) == word;
}

// Sections whose entries are money moving in an account: the rest (investments, the category
// and class lists, memorised entries) are left out.
bool BankSection(std::string_view type) {
  const std::string t = FoldCase(TrimStatementBlanks(type));
  return t == "bank" || t == "ccard" || t == "cash" || t == "oth a" || t == "oth l";
}

std::string Description(const Entry& entry) {
  std::string text(TrimStatementBlanks(entry.payee));
  const std::string_view memo = TrimStatementBlanks(entry.memo);
  if (!memo.empty() && text.find(memo) == std::string::npos) {
    if (!text.empty()) text += ' ';
    text += memo;
  }
  // The number, such as a cheque's, serves only when payee and memo are both blank.
  if (text.empty()) text = std::string(TrimStatementBlanks(entry.number));
  return CleanDescription(text);
}

}  // namespace

bool LooksLikeQif(std::string_view text) {
  text = TrimStatementBlanks(text);
  return StartsCaseless(text, "!type:") || StartsCaseless(text, "!account") || StartsCaseless(text, "!option");
}

StatementRead ReadQifStatement(std::string_view text) {
  std::vector<Entry> entries;
  bool in_bank = true;      // a file without a !Type line holds bank entries
  bool in_account = false;  // an !Account block describes the account, up to its ^
  // Remembers that a section was skipped, so that an empty result can be told from a file without
  // any rows.
  bool other_sections = false;
  Entry entry;
  int line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end;
    // CR, LF and CR LF each end one line, which keeps the line numbers right for all three.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    ++line_number;
    const std::string_view trimmed = TrimStatementBlanks(line);
    if (trimmed.empty()) continue;
    if (trimmed.front() == '!') {
      // Any other ! line ends an account block. Only !Type: changes in_bank, so !Option leaves the
      // section as it was.
      in_account = StartsCaseless(trimmed, "!account");
      if (StartsCaseless(trimmed, "!type:")) {
        in_bank = BankSection(trimmed.substr(6));
        other_sections = other_sections || !in_bank;
      }
      entry = Entry{};
      continue;
    }
    // Account blocks use the same letters for other things, D for a description for example, so
    // their lines must not reach the switch.
    if (in_account || !in_bank) {
      if (trimmed.front() == '^') in_account = false;
      continue;
    }
    // Lines count from 1, so 0 means the entry has not started; it keeps the number of its first
    // line.
    if (entry.Empty() && entry.line == 0) entry.line = line_number;
    const std::string_view value = trimmed.substr(1);
    switch (trimmed.front()) {
      case 'D': entry.date = std::string(value); break;
      case 'T': entry.total = std::string(value); break;
      case 'U': entry.unit_total = std::string(value); break;
      case 'P': entry.payee = std::string(value); break;
      case 'M': entry.memo = std::string(value); break;
      case 'N': entry.number = std::string(value); break;
      case '$': {
        const std::optional<std::int64_t> part = ReadAmountText(value);
        if (!part) entry.split_unreadable = true;
        // Splits add up where other fields overwrite: $-30.00 and $-12.10 give -4210. One
        // unreadable part makes the whole sum unusable.
        entry.split_sum = entry.split_sum.value_or(0) + part.value_or(0);
        break;
      }
      case '^':
        if (!entry.Empty()) {
          // Tested before adding, so a file with exactly the limit still passes.
          if (entries.size() == kMaxStatementRows) return ReadFailure("has over 100,000 rows");
          entries.push_back(std::move(entry));
        }
        entry = Entry{};
        break;
      default: break;  // L category, C cleared, A address, S and E of splits: not needed
    }
  }
  // The last entry may lack its closing ^.
  if (!entry.Empty()) {
    if (entries.size() == kMaxStatementRows) return ReadFailure("has over 100,000 rows");
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) return ReadFailure(other_sections ? "holds no bank transactions" : "holds no rows");

  DateOrderFinder finder;
  for (const Entry& e : entries) finder.Add(e.date);
  const DateOrder order = finder.Order();

  StatementRead read;
  read.ok = true;
  Statement& statement = read.statement;
  for (const Entry& e : entries) {
    const std::optional<DateReading> date = ReadDateText(e.date, order.order);
    std::optional<std::int64_t> cents;
    // T goes before U, and U before the split sum. The next source is tried only when the text is
    // blank: a T that cannot be read makes the entry unreadable even if U is good.
    if (!TrimStatementBlanks(e.total).empty()) {
      cents = ReadAmountText(e.total);
    } else if (!TrimStatementBlanks(e.unit_total).empty()) {
      cents = ReadAmountText(e.unit_total);
    } else if (e.split_sum && !e.split_unreadable) {
      cents = e.split_sum;
    }
    if (!date || !cents) {
      std::string shown = "D" + e.date + " T" + (e.total.empty() ? e.unit_total : e.total) + " P" + e.payee;
      statement.unreadable.push_back({e.line, !date ? "the date cannot be read" : "the amount cannot be read",
                                      CleanDescription(shown)});
      continue;
    }
    StatementRow row;
    row.date = date->date;
    row.cents = *cents;
    row.description = Description(e);
    row.line = e.line;
    // An open date stops being open once the file as a whole has settled the order; a single row
    // left open marks the whole statement.
    row.day_month_open = date->open && !order.settled;
    statement.day_month_unsettled = statement.day_month_unsettled || row.day_month_open;
    statement.rows.push_back(std::move(row));
  }
  return read;
}

}  // namespace fundlark
