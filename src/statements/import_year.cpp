// The sheet's year from its name.
#include "statements/import_year.h"

namespace fundlark {

// The name without its directory begins with exactly four digits and nothing else before
// its extension: "2026.txt", "2026".
int ImportYear(std::string_view sheet_file, int today_year) {
  const std::size_t slash = sheet_file.rfind('/');
  std::string_view name = slash == std::string_view::npos ? sheet_file : sheet_file.substr(slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  if (name.size() != 4) return today_year;
  int year = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return today_year;
    year = year * 10 + (c - '0');
  }
  return year >= 1000 ? year : today_year;
}

}  // namespace fundlark
