// The year a statement's rows go into: a sheet named by a year (2026.txt) is that year, any
// other sheet the current year.
#pragma once

#include <string_view>

namespace fundlark {

int ImportYear(std::string_view sheet_file, int today_year);

}  // namespace fundlark
