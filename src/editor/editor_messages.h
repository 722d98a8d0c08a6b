// The one-line notices the editor's commands show on the address line, and those shown on
// the prompt row until the next key.
#pragma once

#include <string>
#include <string_view>

namespace fundlark {

// A change on the sentinel row, which is neither added up nor saved.
inline constexpr std::string_view kAddCategoryNotice = "F7 adds a category row";
// A change to a YTD or TOTALS cell, which the next recalculation would overwrite at once.
inline constexpr std::string_view kWorkedOutNotice =
    "YTD and TOTALS are added up from the months: type amounts into a month";
inline constexpr std::string_view kNotAmountMessage = "Not an amount.  Press any key to continue.";
inline constexpr std::string_view kOutOfRangeMessage =
    "Amount out of range.  Press any key to continue.";
// "Could not write Home.txt.  Press any key to continue."
inline std::string SaveFailedMessage(std::string_view file) {
  return "Could not write " + std::string(file) + ".  Press any key to continue.";
}

}  // namespace fundlark
