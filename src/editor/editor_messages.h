// The one-line notices the editor's commands show on the address line.
#pragma once

#include <string>
#include <string_view>

namespace fundlark {

inline constexpr std::string_view kNoCategoryMessage =
    "Move up and press F7 to add a category row.  Press any key to continue.";
inline constexpr std::string_view kNotAmountMessage = "Not an amount.  Press any key to continue.";
inline constexpr std::string_view kOutOfRangeMessage =
    "Amount out of range.  Press any key to continue.";
// "Could not write Home.txt.  Press any key to continue."
inline std::string SaveFailedMessage(std::string_view file) {
  return "Could not write " + std::string(file) + ".  Press any key to continue.";
}

}  // namespace fundlark
