// Fuzz target for the OFX path: any bytes handed to libofx through the OFX reader must give a
// sound statement or a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "statement_checks.h"
#include "statements/ofx_reader.h"

// libofx keeps parts of its parse tree of a malformed file: the library's leak, not ours, and
// a few kilobytes per file read.
extern "C" const char* __lsan_default_suppressions() { return "leak:libofx.so\nleak:libosp.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fundlark;
  CheckStatementRead(ReadOfxStatement(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
