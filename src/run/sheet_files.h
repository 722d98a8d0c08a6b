// The worksheet file and the category file on disk: choosing what to load at start-up,
// loading through the file services, and saving, with the files that could not be written.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "screen/toolkit.h"
#include "worksheet/worksheet.h"

namespace fundlark {

// A file a save could not write, and why.
struct SaveFailure {
  std::string file;
  std::string error;
  // Not written because the user kept another program's change to it when asked: there is
  // nothing more to say.
  bool declined = false;
};
using SaveFailures = std::vector<SaveFailure>;

// True when the name ends in ".txt" in any letter case and has more before it: a name that
// names its worksheet file itself.
bool EndsInSheetExtension(const std::string& name);

// The failures with each file name as the screen shows it.
SaveFailures ForScreen(Files& files, SaveFailures failures);

// Replaces the file with the bytes; a failure is added to the list. True when written.
bool WriteSaveFile(Files& files, const std::string& name, const std::string& bytes,
                   SaveFailures& failures);

// What start-up loaded, or why it cannot go on.
struct SheetChoice {
  std::string sheet_name;  // the worksheet's name without ".txt"; empty for a new sheet
  std::string file;        // the worksheet file loaded, as spelt on disk; empty for a new sheet
  std::string notice;      // "Home.txt not found: editing SprdSH.txt", or empty
  FileStamp stamp;         // the worksheet file as it was read
  std::string stop;        // "cannot read Home.txt: Permission denied", or empty
};

// A worksheet or category file loaded, or why it could not be.
struct SheetLoad {
  std::string file;     // as spelt on disk
  FileStamp stamp;      // the file as it was read
  std::string problem;  // empty when loaded, else "cannot read Home.txt: Permission denied",
                        // "Home.txt line 7: 15 fields, a row has 14"
};

// Picks the named worksheet, else the default one, else a new sheet from the categories,
// and loads it; a file that is there but cannot be read or is refused by the reader
// (ReadWorksheetBytes) loads nothing and stops start-up.
SheetChoice ChooseSheet(Toolkit& tk, Worksheet& sheet, const std::string& named);
// Reads the worksheet file into rows 4 on and sets LastRow; a file that cannot be read, is
// larger than kMaxSheetFileBytes (not read at all) or is refused leaves the sheet as it was.
SheetLoad LoadWorksheet(Toolkit& tk, Worksheet& sheet, const std::string& name);
// Reads the category labels into rows 5 on and sets LastRow; a file that cannot be loaded
// leaves the sheet without categories.
SheetLoad LoadCategories(Toolkit& tk, Worksheet& sheet);

// Writes base + ".txt".
bool SaveWorksheet(Files& files, const Worksheet& sheet, const std::string& base,
                   SaveFailures& failures);
// Writes "budget.cat".
bool SaveCategories(Files& files, const Worksheet& sheet, SaveFailures& failures);

}  // namespace fundlark
