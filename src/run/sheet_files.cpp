// The worksheet and category files on disk: choosing what start-up loads, reading the
// files through the file services and writing them, failures reported.
#include "run/sheet_files.h"

#include <optional>

#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {

// Why a file that is there cannot be loaded, for the start-up's stop.
std::string CannotRead(const std::string& file, const std::string& error) {
  return "cannot read " + file + ": " + (error.empty() ? "read failed" : error);
}

// The file read whole within the size limit, or why it cannot be loaded.
FileRead ReadSheetFile(Files& files, const std::string& name, SheetLoad& load) {
  FileRead read = files.ReadFile(name, kMaxSheetFileBytes);
  load.file = read.name;
  load.stamp = read.stamp;
  if (read.state == FileRead::State::kTooLarge) {
    load.problem = SheetProblemText(read.name, TooLargeProblem(read.stamp.size));
  } else if (read.state != FileRead::State::kRead) {
    load.problem = CannotRead(read.state == FileRead::State::kMissing ? name : read.name, read.error);
  }
  return read;
}

// Loads the worksheet file that the look found; a file that cannot be loaded stops start-up.
SheetChoice LoadFound(Toolkit& tk, Worksheet& sheet, const std::string& sheet_name,
                      const FileLook& look) {
  SheetChoice choice;
  if (look.state != FileLook::State::kFound) {
    choice.stop = CannotRead(look.name, look.error);
    return choice;
  }
  const SheetLoad load = LoadWorksheet(tk, sheet, look.name);
  if (!load.problem.empty()) {
    choice.stop = load.problem;
    return choice;
  }
  choice.sheet_name = sheet_name;
  choice.file = load.file;
  choice.stamp = load.stamp;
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

bool WriteSaveFile(Files& files, const std::string& name, const std::string& bytes,
                   SaveFailures& failures) {
  const WriteResult result = files.WriteAtomic(name, bytes);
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
  FileLook look = name.empty() ? FileLook{} : files.Look(name + extension);
  if (look.state == FileLook::State::kMissing && EndsInSheetExtension(name)) {
    name.resize(name.size() - extension.size());
    look = files.Look(name + extension);
  }
  if (look.state != FileLook::State::kMissing) return LoadFound(tk, sheet, name, look);
  const std::string not_found = name.empty() ? "" : name + extension;

  const FileLook deflt = files.Look(std::string(kDefaultSheetName) + extension);
  if (deflt.state != FileLook::State::kMissing) {
    SheetChoice choice = LoadFound(tk, sheet, std::string(kDefaultSheetName), deflt);
    if (!not_found.empty() && choice.stop.empty())
      choice.notice = not_found + " not found: editing " + deflt.name;
    return choice;
  }

  SheetChoice choice;
  if (!not_found.empty()) choice.notice = not_found + " not found: starting a new worksheet";
  const FileLook categories = files.Look(std::string(kCategoryFileName));
  if (categories.state == FileLook::State::kMissing) {
    sheet.LastRow = kTotalsRow;
  } else if (categories.state != FileLook::State::kFound) {
    choice.stop = CannotRead(categories.name, categories.error);
  } else {
    choice.stop = LoadCategories(tk, sheet).problem;
  }
  return choice;
}

// A file that cannot be loaded leaves the sheet as it was.
SheetLoad LoadWorksheet(Toolkit& tk, Worksheet& sheet, const std::string& name) {
  SheetLoad load;
  const FileRead read = ReadSheetFile(tk.files(), name, load);
  if (!load.problem.empty()) return load;
  if (const std::optional<SheetProblem> problem = ReadWorksheetBytes(sheet, read.bytes))
    load.problem = SheetProblemText(read.name, *problem);
  return load;
}

// Without a category file the sheet has no categories.
SheetLoad LoadCategories(Toolkit& tk, Worksheet& sheet) {
  SheetLoad load;
  const FileRead read = ReadSheetFile(tk.files(), std::string(kCategoryFileName), load);
  if (load.problem.empty()) {
    if (const std::optional<SheetProblem> problem = ReadCategoryBytes(sheet, read.bytes))
      load.problem = SheetProblemText(read.name, *problem);
  }
  if (!load.problem.empty()) sheet.LastRow = kTotalsRow;
  return load;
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
