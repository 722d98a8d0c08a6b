// The one-line notices the editor's commands show on the address line.
#pragma once

#include <string_view>

namespace fundlark {

inline constexpr std::string_view kNoCategoryMessage =
    "Move up and press F7 to add a category row.  Press any key to continue.";
inline constexpr std::string_view kNotAmountMessage = "Not an amount.  Press any key to continue.";
inline constexpr std::string_view kOutOfRangeMessage =
    "Amount out of range.  Press any key to continue.";
inline constexpr std::string_view kSaveFailedMessage =
    "Could not write sprdsh.txt.  Press any key to continue.";

}  // namespace fundlark
