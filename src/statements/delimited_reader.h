// Statements in delimited text (CSV and its semicolon, tab and bar kin): the header found
// after any account lines, the columns by their names, else by what they hold.
#pragma once

#include <string_view>

#include "statements/statement.h"

namespace fundlark {

// Reads the UTF-8 text of a delimited statement.
StatementRead ReadDelimitedStatement(std::string_view text);

}  // namespace fundlark
