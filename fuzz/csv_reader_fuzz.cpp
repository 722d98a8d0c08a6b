// Fuzz target for delimited statements: any bytes, taken as text the way a statement file is
// (byte-order mark, Windows-1252), read by the delimited reader, must give a sound statement
// or a reason; swapping open dates keeps every date real.
#include <cstddef>
#include <cstdint>
#include <string>

#include "statement_checks.h"
#include "statements/delimited_reader.h"
#include "statements/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fundlark;
  const std::string text = StatementText(std::string(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(IsUtf8(text));
  StatementRead read = ReadDelimitedStatement(text);
  CheckStatementRead(read);
  if (read.ok && read.statement.day_month_unsettled) {
    SwapDayAndMonth(read.statement);
    for (const StatementRow& row : read.statement.rows) FUZZ_CHECK(ValidDate(row.date));
  }
  return 0;
}
