// Prints the cost per call of the money text conversions over the whole cell range.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "worksheet/money_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs body over every value and prints the nanoseconds per call.
template <typename Body>
void Measure(const char* name, std::size_t calls, Body body) {
  const auto start = Clock::now();
  const std::int64_t sink = body();
  const auto elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start);
  std::printf("%-12s %10zu calls %8.1f ns/op  (check %lld)\n", name, calls,
              elapsed.count() / static_cast<double>(calls), static_cast<long long>(sink));
}

}  // namespace

int main() {
  using namespace fundlark;
  // Every 7th amount across the cell range, both signs and every digit count.
  constexpr std::int64_t kStep = 7;
  std::vector<std::string> cells;
  for (std::int64_t v = kLowestCellCents; v <= kHighestCellCents; v += kStep) {
    cells.push_back(MoneyCell(v));
  }
  const std::size_t n = cells.size();

  Measure("MoneyCell", n, [&] {
    std::int64_t sum = 0;
    for (std::int64_t v = kLowestCellCents; v <= kHighestCellCents; v += kStep) {
      sum += MoneyCell(v)[8];
    }
    return sum;
  });
  Measure("CellCents", n, [&] {
    std::int64_t sum = 0;
    for (const std::string& cell : cells) sum += CellCents(cell).cents;
    return sum;
  });
  Measure("EntryCents", n, [&] {
    std::int64_t sum = 0;
    for (const std::string& cell : cells) sum += EntryCents(cell).cents;
    return sum;
  });
  return 0;
}
