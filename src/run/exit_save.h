// The end of the run: the save name asked on row 25, the worksheet file and, for a name
// beginning with "$", the printable exports written and the editor window closed. A save
// that fails says which file and why, and asks again.
#pragma once

#include <string>
#include <string_view>

#include "run/session.h"
#include "run/sheet_files.h"

namespace fundlark {

inline constexpr std::string_view kSavePrompt =
    "Enter (8 Char) FileName to Save WorkSheeet (Blank to NOT save) : ";
inline constexpr std::string_view kWritingText = " Writing to File";
inline constexpr std::string_view kQuitUnsavedQuestion = "Quit without saving your changes? (y/N)";

// The save name in a typed line: its first item, blanks before it skipped; in double
// quotes the text between them, else the text up to the first comma without trailing blanks.
std::string FirstSaveItem(std::string_view line);
// The row-25 notice for a save that failed: the first file not written, how many more,
// why; at most one screen row.
std::string SaveFailureMessage(const SaveFailures& failures);
// The row-25 notice for a save name that leaves no name for its files ("$" alone).
std::string NoFileNameMessage(const std::string& save_name);
// Writes the files of a non-empty save name; the failures, empty when all were written.
SaveFailures SaveUnder(Session& s, const std::string& save_name);
// Runs the exit steps; the run then ends with status 0.
void ExitSequence(Session& s);

}  // namespace fundlark
