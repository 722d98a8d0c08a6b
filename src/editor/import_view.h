// The import window's lines as text in code page 437, one screen cell per byte: a row of the
// statement (date, description, amount, mark and category), the title, the footer with what
// Enter would do, the note about the current row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/overlay_window.h"
#include "statements/import_rows.h"
#include "worksheet/worksheet.h"

namespace fundlark {

constexpr int kImportLineCells = kOverlayLineCells;  // the cells inside the window's frame

// The mark before a category: '=' by a rule, '~' learned; what stands in the category's
// place for a row without one.
char RowMarkChar(RowMark mark);

// "2026-03-15 GROCER, MAIN ST              -42.10 =Food      ": the line for a row, exactly
// kImportLineCells wide.
std::string ImportLineText(const Worksheet& sheet, const ImportRow& row);
// " Import march.csv for 2026: 48 rows, 2 of another year, 1 unreadable ".
std::string ImportTitleText(std::string_view file, int year, std::size_t rows, const ImportCounts& counts);
// "Enter adds 41 rows to 9 categories · 3 left out · 2 already imported · 5 without a
// category": the parts with a count of 0 are left out; cut to the window.
std::string ImportFooterText(const ImportCounts& counts);
// The current row in full: its description, or why it is unreadable.
std::string ImportNoteText(const ImportRow& row);
// "41 rows added to 9 categories".
std::string ImportDoneText(const ImportCounts& counts);

}  // namespace fundlark
