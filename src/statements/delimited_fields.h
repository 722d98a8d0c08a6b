// Delimited text split into records of fields: comma, semicolon, tab or bar, found from the
// file; fields in double quotes may hold the delimiter, line ends and doubled quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fundlark {

struct Record {
  int line = 0;  // the line the record starts on, from 1
  std::vector<std::string> fields;
};

// The delimiter that splits the file's first lines most evenly into two or more fields:
// the one giving the most records with a common field count, the larger count on a tie.
char SniffDelimiter(std::string_view text);

// The records of the text, blank lines left out, at most max_records of them (truncated
// tells whether more followed).
struct Records {
  std::vector<Record> records;
  bool truncated = false;
};
Records SplitRecords(std::string_view text, char delimiter, std::size_t max_records);

}  // namespace fundlark
