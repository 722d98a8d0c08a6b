// The worksheet and category files on disk: choosing what start-up loads, reading the
// files through the file services and writing them, failures reported.
#include "run/sheet_files.h"

#include <exception>
#include <optional>

#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {

// The look at a name; a file service that fails to answer makes the file one that cannot be
// read, so that start-up stops rather than open an empty sheet over it.
FileLook LookAt(Files& files, const std::string& name) {
  try {
    return files.Look(name);
  } catch (const std::exception& error) {
    FileLook look;
    look.state = FileLook::State::kUnreadable;
    look.name = name;
    look.error = error.what();
    return look;
  }
}

// The file's bytes, or nothing when it cannot be read after all.
std::optional<std::string> ReadBytes(Files& files, const std::string& name) {
  try {
    return files.ReadAll(name);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Why a file that is there cannot be loaded, for the start-up's stop.
std::string CannotRead(const FileLook& look) {
  return "cannot read " + look.name + ": " + (look.error.empty() ? "read failed" : look.error);
}

// Loads the worksheet file that the look found; a file that cannot be read stops start-up.
SheetChoice LoadFound(Toolkit& tk, Worksheet& sheet, const std::string& sheet_name,
                      const FileLook& look) {
  SheetChoice choice;
  if (look.state != FileLook::State::kFound || !LoadWorksheet(tk, sheet, look.name)) {
    choice.stop = CannotRead(look);
    return choice;
  }
  choice.sheet_name = sheet_name;
  choice.file = look.name;
  return choice;
}

}  // namespace

// The file services' own rule for letter case, on the pattern "?*.txt".
bool EndsInSheetExtension(const std::string& name) {
  return NameMatches("?*" + std::string(kSheetExtension), name);
}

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

// The named worksheet if its file is there, else "SprdSH.txt", else the category file, else
// nothing. "Home.txt" named means Home.txt unless a "Home.txt.txt" is there. A named sheet
// not found is said in the notice; a file that is there but cannot be read stops start-up,
// since a sheet opened empty in its place would replace it at the next save.
SheetChoice ChooseSheet(Toolkit& tk, Worksheet& sheet, const std::string& named) {
  Files& files = tk.files();
  const std::string extension(kSheetExtension);
  std::string name = named;
  FileLook look = name.empty() ? FileLook{} : LookAt(files, name + extension);
  if (look.state == FileLook::State::kMissing && EndsInSheetExtension(name)) {
    name.resize(name.size() - extension.size());
    look = LookAt(files, name + extension);
  }
  if (look.state != FileLook::State::kMissing) return LoadFound(tk, sheet, name, look);
  const std::string not_found = name.empty() ? "" : name + extension;

  const FileLook deflt = LookAt(files, std::string(kDefaultSheetName) + extension);
  if (deflt.state != FileLook::State::kMissing) {
    SheetChoice choice = LoadFound(tk, sheet, std::string(kDefaultSheetName), deflt);
    if (!not_found.empty() && choice.stop.empty())
      choice.notice = not_found + " not found: editing " + deflt.name;
    return choice;
  }

  SheetChoice choice;
  if (!not_found.empty()) choice.notice = not_found + " not found: starting a new worksheet";
  const FileLook categories = LookAt(files, std::string(kCategoryFileName));
  if (categories.state == FileLook::State::kMissing) {
    sheet.LastRow = kTotalsRow;
  } else if (categories.state != FileLook::State::kFound || !LoadCategories(tk, sheet)) {
    choice.stop = CannotRead(categories);
  }
  return choice;
}

// A file that cannot be read leaves the sheet as it was.
bool LoadWorksheet(Toolkit& tk, Worksheet& sheet, const std::string& name) {
  const std::optional<std::string> bytes = ReadBytes(tk.files(), name);
  if (!bytes) return false;
  ReadWorksheetBytes(sheet, *bytes);
  return true;
}

// Without a category file the sheet has no categories.
bool LoadCategories(Toolkit& tk, Worksheet& sheet) {
  const std::optional<std::string> bytes = ReadBytes(tk.files(), std::string(kCategoryFileName));
  if (!bytes) {
    sheet.LastRow = kTotalsRow;
    return false;
  }
  ReadCategoryBytes(sheet, *bytes);
  return true;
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
