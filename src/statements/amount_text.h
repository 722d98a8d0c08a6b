// Amounts as banks write them: 1234.56, 1,234.56, 1.234,56, 1 234,56, 1'234.56, (12.50),
// 12.50-, 12.50 CR or DR, with a currency sign or code before or after.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fundlark {

// The amount in signed cents, or nothing when the text is not one amount. A single point or
// comma before three digits groups thousands (1.234 is 1234.00); before one or two it is the
// decimal separator; with both, the last one is. Never more than two decimals.
std::optional<std::int64_t> ReadAmountText(std::string_view text);
// True when the text holds a decimal separator that ReadAmountText took as one: amounts in a
// column of whole numbers (ids, check numbers) lack it.
bool HasDecimals(std::string_view text);

}  // namespace fundlark
