// Fuzz target for the OFX path: any bytes handed to libofx through the OFX reader must give a
// sound statement or a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "statement_checks.h"
#include "statements/ofx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fundlark;
  CheckStatementRead(ReadOfxStatement(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
