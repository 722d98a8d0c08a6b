// What a column of a delimited statement holds, from its header name in English, German,
// French, Spanish, Dutch or Italian, and the debit/credit words of a direction column.
#pragma once

#include <optional>
#include <string_view>

namespace fundlark {

enum class ColumnRole { kDate, kAmount, kDebit, kCredit, kDirection, kDescription };

struct HeaderMatch {
  ColumnRole role;
  int rank = 0;  // lower is preferred among columns of one role: booking before value dates
};

// The role a header cell names, or nothing.
std::optional<HeaderMatch> MatchHeader(std::string_view cell);

// What a direction column's value says: money out, money in, or neither.
enum class Direction { kUnknown, kOut, kIn };
Direction ReadDirection(std::string_view value);

}  // namespace fundlark
