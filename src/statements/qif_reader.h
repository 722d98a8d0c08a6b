// Statements in QIF: the Bank, CCard and Cash sections (and the other-asset and liability
// ones, kept the same way); D date, T or U amount, P payee, M memo, N number, ^ ends an entry.
#pragma once

#include <string_view>

#include "statements/statement.h"

namespace fundlark {

// Reads the UTF-8 text of a QIF file. A split entry counts as its total.
StatementRead ReadQifStatement(std::string_view text);

// True when the text begins (after blanks) as a QIF file does: "!Type:", "!Account" or "!Option".
bool LooksLikeQif(std::string_view text);

}  // namespace fundlark
