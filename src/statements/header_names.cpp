// The header names and direction words, folded to lower case. A header matches a name when
// it is that name, or the name followed by more words ("amount eur", "auftraggeber/empfänger"); words in brackets and
// a closing colon are left out first ("Betrag (EUR):" is "betrag").
#include "statements/header_names.h"

#include <array>
#include <string>

#include "statements/statement_text.h"

namespace fundlark {
namespace {

// Maps header cells to column roles and direction values to money out or in, by looking up
// normalised text in two fixed tables. Both lookups put the cell through the same clean-up and
// then compare bytes, so a table entry must be written as that clean-up leaves it: lower case,
// single blanks, no underscores or brackets. Headers may carry extra words after a known name,
// while direction values must match whole. An entry's place in the header table is also its rank,
// so moving a date name changes which of two date columns a statement is read by.
struct Name {
  std::string_view text;
  ColumnRole role;
};

using R = ColumnRole;
// Dates in order of preference: the booking or transaction date before the posting date and
// both before the value date, so that with two date columns the booking date counts.
constexpr Name kNames[] = {
    {"transaction date", R::kDate}, {"booking date", R::kDate}, {"buchungstag", R::kDate},
    {"buchungsdatum", R::kDate}, {"date op\xC3\xA9ration", R::kDate}, {"date operation", R::kDate},
    {"date de l'op\xC3\xA9ration", R::kDate}, {"fecha operaci\xC3\xB3n", R::kDate},
    {"fecha de operaci\xC3\xB3n", R::kDate}, {"fecha operacion", R::kDate},
    {"transactiedatum", R::kDate}, {"boekdatum", R::kDate}, {"boekingsdatum", R::kDate},
    {"data operazione", R::kDate}, {"data contabile", R::kDate}, {"data registrazione", R::kDate},
    {"date", R::kDate}, {"datum", R::kDate}, {"fecha", R::kDate}, {"data", R::kDate},
    {"trans date", R::kDate}, {"posting date", R::kDate}, {"posted date", R::kDate},
    {"post date", R::kDate}, {"date comptable", R::kDate}, {"fecha contable", R::kDate},
    {"value date", R::kDate}, {"valuta", R::kDate}, {"valutadatum", R::kDate},
    {"wertstellung", R::kDate}, {"wertstellungsdatum", R::kDate}, {"date valeur", R::kDate},
    {"date de valeur", R::kDate}, {"fecha valor", R::kDate}, {"data valuta", R::kDate},
    {"rentedatum", R::kDate},

    {"amount", R::kAmount}, {"transaction amount", R::kAmount}, {"betrag", R::kAmount},
    {"umsatz", R::kAmount}, {"montant", R::kAmount}, {"importe", R::kAmount},
    {"bedrag", R::kAmount}, {"importo", R::kAmount}, {"value", R::kAmount},

    {"debit", R::kDebit}, {"debit amount", R::kDebit}, {"debits", R::kDebit},
    {"paid out", R::kDebit}, {"money out", R::kDebit}, {"withdrawal", R::kDebit},
    {"withdrawals", R::kDebit}, {"soll", R::kDebit}, {"ausgang", R::kDebit},
    {"belastung", R::kDebit}, {"d\xC3\xA9" "bit", R::kDebit}, {"cargo", R::kDebit},
    {"cargos", R::kDebit}, {"debe", R::kDebit}, {"afschrijving", R::kDebit},
    {"dare", R::kDebit}, {"uscite", R::kDebit}, {"addebiti", R::kDebit},

    {"credit", R::kCredit}, {"credit amount", R::kCredit}, {"credits", R::kCredit},
    {"paid in", R::kCredit}, {"money in", R::kCredit}, {"deposit", R::kCredit},
    {"deposits", R::kCredit}, {"haben", R::kCredit}, {"eingang", R::kCredit},
    {"gutschrift", R::kCredit}, {"cr\xC3\xA9" "dit", R::kCredit}, {"abono", R::kCredit},
    {"abonos", R::kCredit}, {"haber", R::kCredit}, {"bijschrijving", R::kCredit},
    {"avere", R::kCredit}, {"entrate", R::kCredit}, {"accrediti", R::kCredit},

    {"debit/credit", R::kDirection}, {"credit/debit", R::kDirection}, {"dr/cr", R::kDirection},
    {"cr/dr", R::kDirection}, {"soll/haben", R::kDirection}, {"af bij", R::kDirection},
    {"af/bij", R::kDirection}, {"d\xC3\xA9" "bit/cr\xC3\xA9" "dit", R::kDirection},
    {"cargo/abono", R::kDirection}, {"dare/avere", R::kDirection}, {"s/h", R::kDirection},

    {"description", R::kDescription}, {"transaction description", R::kDescription},
    {"payee", R::kDescription}, {"name", R::kDescription}, {"memo", R::kDescription},
    {"reference", R::kDescription}, {"purpose", R::kDescription}, {"details", R::kDescription},
    {"narrative", R::kDescription}, {"counterparty", R::kDescription},
    {"verwendungszweck", R::kDescription}, {"buchungstext", R::kDescription},
    {"beschreibung", R::kDescription}, {"empf\xC3\xA4nger", R::kDescription},
    {"auftraggeber", R::kDescription}, {"beguenstigter/zahlungspflichtiger", R::kDescription},
    {"beg\xC3\xBCnstigter", R::kDescription}, {"zahlungsempf\xC3\xA4nger", R::kDescription},
    {"name / omschrijving", R::kDescription}, {"omschrijving", R::kDescription},
    {"naam", R::kDescription}, {"mededelingen", R::kDescription},
    {"tegenpartij", R::kDescription}, {"libell\xC3\xA9", R::kDescription},
    {"libelle", R::kDescription}, {"b\xC3\xA9n\xC3\xA9" "ficiaire", R::kDescription},
    {"tiers", R::kDescription}, {"d\xC3\xA9signation", R::kDescription},
    {"concepto", R::kDescription}, {"descripci\xC3\xB3n", R::kDescription},
    {"descripcion", R::kDescription}, {"beneficiario", R::kDescription},
    {"referencia", R::kDescription}, {"descrizione", R::kDescription},
    {"causale", R::kDescription}, {"nome", R::kDescription}, {"riferimento", R::kDescription},
};

// The header as compared: folded, without bracketed words, a closing colon or extra blanks.
std::string Normalised(std::string_view cell) {
  // Folding comes first because the tables hold lower-case names and the comparisons are exact.
  std::string folded = FoldCase(TrimStatementBlanks(cell));
  std::string out;
  int depth = 0;
  for (const char c : folded) {
    // Both kinds of bracket share one depth, so nested ones are dropped together. A bracket left
    // open drops the rest of the cell, "Betrag (EUR" giving "betrag", while a closing one without
    // an opener is kept as text.
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (depth == 0) {
      const char kept = c == '_' ? ' ' : c;
      // Looking at the last kept character also joins the blanks on either side of a dropped
      // bracket: "amount (eur) total" becomes "amount total", not a text with two blanks that no
      // entry would match.
      if (kept == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += kept;
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == ':' || out.back() == '*')) out.pop_back();
  // May be empty, as for a cell holding only "(EUR)".
  return out;
}

struct Word {
  std::string_view text;
  Direction direction;
};
// Looked up by equality, so a value with more words, such as "debit card", stays kUnknown. That
// keeps DirectionColumn from taking a text column for a direction column, since one unknown value
// there rejects the column.
constexpr Word kDirectionWords[] = {
    {"d", Direction::kOut}, {"dr", Direction::kOut}, {"debit", Direction::kOut},
    {"d\xC3\xA9" "bit", Direction::kOut}, {"s", Direction::kOut}, {"soll", Direction::kOut},
    {"af", Direction::kOut}, {"cargo", Direction::kOut}, {"debe", Direction::kOut},
    {"dare", Direction::kOut}, {"c", Direction::kIn}, {"cr", Direction::kIn},
    {"credit", Direction::kIn}, {"cr\xC3\xA9" "dit", Direction::kIn}, {"h", Direction::kIn},
    {"haben", Direction::kIn}, {"bij", Direction::kIn}, {"abono", Direction::kIn},
    {"haber", Direction::kIn}, {"avere", Direction::kIn},
};

}  // namespace

// Tries each name as the whole header, then each as its beginning. Without the first pass
// "soll/haben" would be read as "soll" followed by more and become a debit column instead of a
// direction column.
std::optional<HeaderMatch> MatchHeader(std::string_view cell) {
  const std::string header = Normalised(cell);
  if (header.empty()) return std::nullopt;
  // The whole header first, so that "date valeur" is a value date and not "date" with more.
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    // The index serves as the rank. "Buchungstag" is entry 2 and "Valuta" entry 27, so FindHeader
    // takes the booking date whichever column comes first. It compares ranks for dates only; for
    // amount, debit, credit and direction the leftmost column wins.
    if (header == kNames[i].text) return HeaderMatch{kNames[i].role, static_cast<int>(i)};
  }
  // Here the first fitting entry in table order wins, not the longest, so a new name that begins
  // with an earlier one is reached only by the whole match above.
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const std::string_view name = kNames[i].text;
    // The name must end at a blank or a slash. "Amount_EUR" arrives as "amount eur", where the
    // character after the six of "amount" is a blank, so it matches; "dateiname" goes on with a
    // letter after "date" and does not.
    if (header.size() > name.size() && header.starts_with(name) &&
        (header[name.size()] == ' ' || header[name.size()] == '/')) {
      return HeaderMatch{kNames[i].role, static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

Direction ReadDirection(std::string_view value) {
  // Normalised leaves full stops in place, so they are taken off afterwards: "Cr." becomes "cr"
  // and counts as money in.
  std::string word = Normalised(value);
  while (!word.empty() && word.back() == '.') word.pop_back();
  for (const Word& w : kDirectionWords) {
    if (word == w.text) return w.direction;
  }
  // RowCents then keeps the amount's own sign, where a known direction would replace it.
  return Direction::kUnknown;
}

}  // namespace fundlark
