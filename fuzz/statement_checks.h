// What every statement a reader gives must hold, whatever the bytes: rows with real dates,
// bounded counts and descriptions, every description still UTF-8.
#pragma once

#include "fuzz_check.h"
#include "statements/statement.h"
#include "statements/text_encoding.h"

namespace fundlark {

inline void CheckStatementRead(const StatementRead& read) {
  if (!read.ok) {
    FUZZ_CHECK(!read.error.empty());
    return;
  }
  const Statement& s = read.statement;
  FUZZ_CHECK(!s.rows.empty() || !s.unreadable.empty());
  FUZZ_CHECK(s.rows.size() + s.unreadable.size() <= kMaxStatementRows);
  bool open = false;
  for (const StatementRow& row : s.rows) {
    FUZZ_CHECK(ValidDate(row.date));
    FUZZ_CHECK(row.description.size() <= kMaxDescriptionBytes);
    FUZZ_CHECK(IsUtf8(row.description) && IsUtf8(row.id));
    for (const char c : row.description) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    open = open || row.day_month_open;
  }
  FUZZ_CHECK(open == s.day_month_unsettled);
  for (const UnreadableRow& row : s.unreadable) FUZZ_CHECK(!row.reason.empty());
}

}  // namespace fundlark
