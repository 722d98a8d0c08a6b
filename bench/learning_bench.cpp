// Prints how well the learned suggestions work on a generated year of a household's
// statements: 25 payees, store numbers, card numbers and dates varying, January categorised
// by hand; each later month is suggested from the months before it, then filed as the user
// would (suggestions checked, the rest chosen by hand), as the journal grows in real use.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "statements/import_rows.h"
#include "statements/learning.h"
#include "worksheet/worksheet.h"

namespace {

using namespace fundlark;

struct Payee {
  const char* name;
  const char* category;
  int per_month;  // rows a month, about
};
const Payee kPayees[] = {
    {"REWE MARKT", "Food", 6},          {"ALDI SUED", "Food", 5},
    {"LIDL DIENSTL", "Food", 3},        {"EDEKA CENTER", "Food", 2},
    {"SHELL STATION", "Car", 3},        {"ARAL TANKSTELLE", "Car", 2},
    {"PIZZERIA NAPOLI", "Eating out", 2}, {"BURGER PALACE", "Eating out", 2},
    {"CAFE CENTRAL", "Eating out", 4},  {"CITY TRAM TICKET", "Transport", 8},
    {"RAILWAY ONLINE", "Transport", 1}, {"STADTWERKE STROM", "Power", 1},
    {"WATER UTILITY", "Water", 1},      {"MOBILE TELECOM", "Phone", 1},
    {"FIBRE NET", "Internet", 1},       {"LANDLORD PROPERTY MGMT", "Rent", 1},
    {"HOME INSURANCE AG", "Insurance", 1}, {"EMPLOYER PAYROLL", "Salary+", 1},
    {"PHARMACY GREEN", "Health", 1},    {"DENTIST DR SMILE", "Health", 1},
    {"FASHION HOUSE", "Clothes", 1},    {"CINEMA PALACE", "Fun", 1},
    {"STREAMING SERVICE", "Fun", 1},    {"BOOKSHOP CORNER", "Books", 1},
    {"PET SUPPLIES", "Pets", 1},
};
const char* const kPrefixes[] = {"CARD PAYMENT ", "POS ", "SEPA DEBIT ", "CONTACTLESS ", ""};

// The category stands beside the row, not in it, so main can hand over the row alone and keep the
// answer to judge the suggestion by.
struct Generated {
  StatementRow row;
  std::string category;
};

// One month of rows: each payee its usual number of times, give or take one.
std::vector<Generated> Month(std::mt19937& random, int month) {
  std::vector<Generated> rows;
  for (const Payee& payee : kPayees) {
    // The draw shifts the usual number by -1, 0 or 1: a payee with 6 rows a month gets 5 to 7, one
    // with 1 gets none to 2. A payee may therefore be absent from January and first turn up in a
    // later month.
    const int n = std::max(0, payee.per_month + static_cast<int>(random() % 3) - 1);
    for (int i = 0; i < n; ++i) {
      char text[160];
      // Days stop at 28 so that the date is real in every month, February included.
      const int day = 1 + static_cast<int>(random() % 28);
      std::snprintf(text, sizeof text, "%s%s %04u %02d.%02d ****%04u", kPrefixes[random() % std::size(kPrefixes)],
                    payee.name, static_cast<unsigned>(random() % 10000), day, month,
                    static_cast<unsigned>(random() % 10000));
      Generated g;
      g.row.date = {2026, month, day};
      // The cast comes before the minus because the generator yields unsigned numbers. Amounts run
      // from -1.00 to -200.99.
      g.row.cents = -static_cast<std::int64_t>(100 + random() % 20000);
      g.row.description = text;
      g.category = payee.category;
      rows.push_back(std::move(g));
    }
  }
  return rows;
}

}  // namespace

int main() {
  // The fixed seed makes a run repeatable, so a change in the percentages comes from the code and
  // not from the draw.
  std::mt19937 random(7);
  Worksheet sheet;
  BuildFixedRows(sheet);
  std::vector<std::string> labels;
  for (const Payee& payee : kPayees) {
    // Payees share categories (four of them are Food), so each label is kept once, in the order
    // first met.
    if (std::find(labels.begin(), labels.end(), payee.category) == labels.end()) labels.push_back(payee.category);
  }
  int next = kFirstCategoryRow;
  for (const std::string& label : labels) sheet.PutLeft(kLabelCol, next++, label);
  // The loop leaves next one past the last label written.
  sheet.LastRow = next - 1;

  CategoryLearner learner;
  for (const Generated& g : Month(random, 1)) learner.Learn(g.row.description, g.category);
  int total = 0, right = 0, wrong = 0;
  for (int month = 2; month <= 12; ++month) {
    const std::vector<Generated> rows = Month(random, month);
    Statement statement;
    for (const Generated& g : rows) statement.rows.push_back(g.row);
    // The whole month is suggested before any of its rows is learned. The two null pointers leave
    // out the rules and the journal lines, so the learner is the only source given. The loop below
    // needs chosen[i] to belong to rows[i].
    const std::vector<ImportRow> chosen = CategoriseRows(sheet, statement, {2026, nullptr, &learner, nullptr});
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ++total;
      // A row without a learned mark still counts in the total, and so ends up in the "none"
      // share.
      if (chosen[i].mark != RowMark::kLearned) continue;
      const bool is_right = chosen[i].sheet_row == CategoryRowOf(sheet, rows[i].category);
      right += is_right ? 1 : 0;
      wrong += is_right ? 0 : 1;
    }
    // The true category is learned for every row, also where the suggestion was wrong or missing.
    for (const Generated& g : rows) learner.Learn(g.row.description, g.category);
  }
  std::printf("Learned suggestions, February to December after January by hand (%zu payees, %d rows):\n",
              std::size(kPayees), total);
  // All three shares are of all rows: 480 right and 3 wrong out of 500 print as 96.0%, 0.60% and
  // 3.4%.
  std::printf("  right %.1f%% (goal at least 95%%), wrong %.2f%% (goal under 1%%), none %.1f%%\n",
              100.0 * right / total, 100.0 * wrong / total, 100.0 * (total - right - wrong) / total);
  return 0;
}
