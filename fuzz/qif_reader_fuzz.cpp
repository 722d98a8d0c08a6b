// Fuzz target for QIF statements: any bytes, taken as a statement file's text, read by the
// QIF reader, must give a sound statement or a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "statement_checks.h"
#include "statements/qif_reader.h"
#include "statements/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fundlark;
  const std::string text = StatementText(std::string(reinterpret_cast<const char*>(data), size));
  CheckStatementRead(ReadQifStatement(text));
  return 0;
}
