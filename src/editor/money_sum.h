// A sum of money as the recalculation and the chart window count it: 64-bit cents and
// whether the sum fell out of what a cell can show.
#pragma once

#include <cstdint>
#include <string>

#include "worksheet/money_text.h"

namespace fundlark {

// A sum of amounts in 64 bits, which cannot wrap over a grid of 32-bit cells; out is set
// once an amount does not fit 32-bit cents, or a sum added in was out, and then no figure
// is written for the sum.
struct MoneySum {
  std::int64_t cents = 0;
  bool out = false;

  void Add(const CentsResult& amount, bool positive = true) {
    if (!amount.ok) out = true;
    cents += positive ? amount.cents : -static_cast<std::int64_t>(amount.cents);
  }
  void Add(const MoneySum& sum) {
    cents += sum.cents;
    out = out || sum.out;
  }
  bool Fits() const { return !out && FitsCell(cents); }
  // The sum's cell, the asterisks when it is out or does not fit.
  std::string CellText() const { return out ? std::string(kOutOfRangeCell) : MoneyCell(cents); }
};

}  // namespace fundlark
