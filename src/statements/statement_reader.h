// A statement file's bytes to its rows, whatever the kind: OFX or QFX, QIF, or delimited text,
// told apart by how the file begins.
#pragma once

#include <string_view>

#include "statements/statement.h"

namespace fundlark {

// Reads any statement. An empty or binary file, or one too large, is refused with the reason.
StatementRead ReadStatementBytes(std::string_view bytes);

}  // namespace fundlark
