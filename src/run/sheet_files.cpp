// The worksheet and category files on disk: choosing what start-up loads, reading the
// files through the file services and writing them, failures reported.
#include "run/sheet_files.h"

#include <exception>

#include "screen/dos_services.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {

// The file's bytes, or none when it cannot be read: such a file has no lines and no items.
std::string ReadOrEmpty(Files& files, const std::string& name) {
  try {
    if (auto bytes = files.ReadAll(name)) return *bytes;
  } catch (const std::exception&) {
  }
  return "";
}

}  // namespace

// Names are converted one by one; the reasons are the system's own words.
SaveFailures ForScreen(Files& files, SaveFailures failures) {
  for (SaveFailure& failure : failures) failure.file = files.NameForScreen(failure.file);
  return failures;
}

// An exception from the file service counts as a failed write, never as an escape.
bool WriteSaveFile(Files& files, const std::string& name, const std::string& bytes,
                   SaveFailures& failures) {
  WriteResult result;
  try {
    result = files.WriteAtomic(name, bytes);
  } catch (const std::exception& error) {
    result = WriteResult{false, error.what()};
  }
  if (!result.ok) failures.push_back({name, result.error});
  return result.ok;
}

// The named worksheet if its file exists, else "SprdSH.txt", else the category file.
void ChooseSheet(Toolkit& tk, Worksheet& sheet, std::string& sheet_name) {
  const std::string extension(kSheetExtension);
  if (!sheet_name.empty() && FileExists(tk, sheet_name + extension) != -1) sheet_name.clear();
  const std::string default_file = std::string(kDefaultSheetName) + extension;
  if (sheet_name.empty() && FileExists(tk, default_file) != 0) sheet_name = kDefaultSheetName;
  if (!sheet_name.empty()) {
    LoadWorksheet(tk, sheet, sheet_name + extension);
  } else {
    LoadCategories(tk, sheet);
  }
}

// A file that cannot be opened reads as an empty one.
void LoadWorksheet(Toolkit& tk, Worksheet& sheet, const std::string& name) {
  ReadWorksheetBytes(sheet, ReadOrEmpty(tk.files(), name));
}

// Without a category file the sheet has no categories.
void LoadCategories(Toolkit& tk, Worksheet& sheet) {
  if (FileExists(tk, std::string(kCategoryFileName)) != 0) {
    ReadCategoryBytes(sheet, ReadOrEmpty(tk.files(), std::string(kCategoryFileName)));
  } else {
    sheet.LastRow = kTotalsRow;
  }
}

// The worksheet file text under base + ".txt".
bool SaveWorksheet(Files& files, const Worksheet& sheet, const std::string& base,
                   SaveFailures& failures) {
  return WriteSaveFile(files, base + std::string(kSheetExtension), WorksheetFileText(sheet),
                       failures);
}

// The category labels under "budget.cat".
bool SaveCategories(Files& files, const Worksheet& sheet, SaveFailures& failures) {
  return WriteSaveFile(files, std::string(kCategoryFileName), CategoryFileText(sheet), failures);
}

}  // namespace fundlark
