// The worksheet file and category file texts the writers put on disk, and the part of the
// worksheet that counts as the user's work (for knowing whether it changed since a save).
#pragma once

#include <string>

#include "worksheet/worksheet.h"

namespace fundlark {

// One CR LF line per row 1 to LastRow: the trimmed label, then a comma and each trimmed
// cell of columns 2 to 14. A field holding a comma or beginning with a double quote is
// written in double quotes, and a blank label as " ", so that every field reads back.
std::string WorksheetFileText(const Worksheet& sheet);
// One CR LF line per category row: the label cell's ten characters (quoted as above when
// its text needs it).
std::string CategoryFileText(const Worksheet& sheet);
// The labels and month amounts of the category rows, LastRow included: two worksheets with
// the same content hold the same user's work.
std::string SheetContent(const Worksheet& sheet);

}  // namespace fundlark
