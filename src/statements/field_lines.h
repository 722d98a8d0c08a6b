// The lines of budget.rules and the journal: fields in the worksheet file's quoting, read by
// the worksheet's own field reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fundlark {

struct FieldLine {
  int line = 0;  // from 1
  std::vector<std::string> fields;
};

// Every line that holds something, as its fields.
std::vector<FieldLine> ReadFieldLines(std::string_view bytes);
// One CR LF line of the fields, each quoted as the reader needs.
std::string FieldLineText(const std::vector<std::string>& fields);

}  // namespace fundlark
