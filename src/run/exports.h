// The printable exports a save name beginning with "$" asks for: an HTML page laid out as
// two printed pages, a fixed-width text of every column, and a year-to-date list. Each
// keeps every cell ten characters wide, so the columns line up in a fixed font: the page
// writes bytes outside printable ASCII as character references, the two texts are in the
// locale's character set (as the screen shows them) and write control bytes as "?".
#pragma once

#include <string>

#include "platform/charset.h"
#include "run/sheet_files.h"
#include "worksheet/worksheet.h"

namespace fundlark {

// The bytes of each export.
std::string HtmlExportText(const Worksheet& sheet);
std::string FixedExportText(const Worksheet& sheet, Charset charset);
std::string YtdExportText(const Worksheet& sheet, Charset charset);

// Each writes base + ".htm", ".asc" or ".ytd"; a failure is added to the list.
bool ExportHtml(Files& files, const Worksheet& sheet, const std::string& base,
                SaveFailures& failures);
bool ExportFixed(Files& files, const Worksheet& sheet, const std::string& base, Charset charset,
                 SaveFailures& failures);
bool ExportYtd(Files& files, const Worksheet& sheet, const std::string& base, Charset charset,
               SaveFailures& failures);

// The three exports and the category file under the save name without its first
// character (the "$"), in that order; every file is attempted whatever failed before.
void ExportStep(Files& files, const Worksheet& sheet, const std::string& save_name,
                Charset charset, SaveFailures& failures);

}  // namespace fundlark
