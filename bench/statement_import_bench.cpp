// Prints the time from a statement file's name to its rows read and categorised, for a
// generated 10,000-row CSV statement with a year's journal and a rules file beside it, and
// the memory the import takes.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "statements/import_rows.h"
#include "statements/journal.h"
#include "statements/learning.h"
#include "statements/rules.h"
#include "statements/statement_reader.h"
#include "support/temp_dir.h"
#include "worksheet/worksheet.h"

namespace {

using namespace fundlark;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;
constexpr int kRuns = 15;

// Paired by index with kCategories: one draw picks from both arrays, so an entry added here needs
// its partner at the same place there.
const char* const kPayees[] = {"REWE MARKT", "ALDI SUED", "SHELL STATION", "PIZZERIA NAPOLI",
                               "CITY TRAM", "STADTWERKE", "MOBILE TELECOM", "LANDLORD",
                               "PHARMACY GREEN", "CINEMA PALACE", "BOOKSHOP", "PET SUPPLIES"};
const char* const kCategories[] = {"Food", "Food", "Car", "Eating out", "Transport", "Power",
                                   "Phone", "Rent", "Health", "Fun", "Books", "Pets"};

// Binary mode keeps line ends and bytes as they are on disk. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// This is the high-water mark of the process, in kilobytes on Linux. It never falls, so only a
// difference taken around the first import tells anything.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The import up to the window: the three files read, the rows categorised.
std::size_t Import(const test::TempDir& dir, const Worksheet& sheet) {
  const StatementRead read = ReadStatementBytes(ReadFile(dir.File("statement.csv")));
  const RulesRead rules = ReadRules(ReadFile(dir.File("budget.rules")));
  const JournalRead journal = ReadJournal(ReadFile(dir.File("2026.jnl")));
  CategoryLearner learner;
  // The learner is built afresh from the journal on each call, so that every timed run pays for
  // it.
  for (const JournalLine& line : journal.lines) learner.Learn(line.description, line.category);
  const std::vector<ImportRow> rows =
      CategoriseRows(sheet, read.statement, {2026, &rules.rules, &learner, &journal.lines});
  // The result depends on the rows produced; main adds it up and prints it, which keeps the work
  // from being optimised away.
  return static_cast<std::size_t>(CountRows(rows).adds) + rows.size();
}

}  // namespace

int main() {
  test::TempDir dir;
  std::mt19937 random(2026);
  std::string csv = "Account;DE12 3456 7890 1234\nBuchungstag;Valuta;Verwendungszweck;Betrag (EUR)\n";
  std::vector<JournalLine> journal;
  for (int i = 0; i < kRows; ++i) {
    const int payee = static_cast<int>(random() % std::size(kPayees));
    // Months rise evenly with i: rows 0 to 833 fall in January, row 834 starts February and row
    // 9999 is in December. Days are random, so rows within a month are not in date order.
    const int month = 1 + i * 12 / kRows, day = 1 + static_cast<int>(random() % 28);
    const int cents = 100 + static_cast<int>(random() % 20000);
    char line[200];
    // The minus is part of the format and cents stays positive, so the remainder does too: 1205 is
    // written as -12,05.
    std::snprintf(line, sizeof line, "%02d.%02d.2026;%02d.%02d.2026;\"%s %04u KARTE %02d.%02d\";-%d,%02d\n",
                  day, month, day, month, kPayees[payee], static_cast<unsigned>(random() % 10000), day,
                  month, cents / 100, cents % 100);
    csv += line;
    // Every fourth row also leaves a journal line, 2,500 in all, dated a year earlier so that none
    // shares a date with a statement row.
    if (i % 4 == 0) {
      journal.push_back({{2025, month, day}, -cents, std::string(kPayees[payee]) + " 0001", kCategories[payee],
                         "old.csv", ""});
    }
  }
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before Import reads them.
  std::ofstream(dir.File("statement.csv"), std::ios::binary) << csv;
  std::ofstream(dir.File("2026.jnl"), std::ios::binary) << JournalText(journal);
  std::ofstream(dir.File("budget.rules"), std::ios::binary) << "landlord,Rent\r\nstadtwerke,Power\r\n";

  Worksheet sheet;
  BuildFixedRows(sheet);
  int row = kFirstCategoryRow;
  for (const char* category : {"Food", "Car", "Eating out", "Transport", "Power", "Phone", "Rent",
                               "Health", "Fun", "Books", "Pets"}) {
    sheet.PutLeft(kLabelCol, row++, category);
  }
  sheet.LastRow = row - 1;

  // Taken once the CSV text and journal are in memory, so they count in the baseline. The first
  // import also serves as an untimed warm-up.
  const long before_kb = PeakKilobytes();
  std::size_t check = Import(dir, sheet);
  const long after_kb = PeakKilobytes();
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    check += Import(dir, sheet);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  // Sorting puts the fastest run first and the slowest last; with 15 runs, index 7 is the exact
  // median.
  std::sort(times.begin(), times.end());
  std::printf("10,000-row CSV statement (%zu bytes), %zu journal lines: file name to categorised rows\n",
              csv.size(), journal.size());
  std::printf("  median %.1f ms, fastest %.1f ms, slowest %.1f ms over %d runs (goal under 100 ms)\n",
              times[times.size() / 2], times.front(), times.back(), kRuns);
  std::printf("  peak memory grew by %.1f MB on the first import (check %zu)\n",
              static_cast<double>(after_kb - before_kb) / 1024.0, check);
  return 0;
}
