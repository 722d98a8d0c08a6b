// The rescue file.
#include "run/rescue.h"

#include <exception>

#include "run/sheet_files.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {
constexpr int kMaxRescueNumber = 9999;
}  // namespace

// Tries the plain name, then numbers from 2 on; a name that cannot be tested counts as
// taken, so no file is ever replaced.
std::string RescueFileName(Files& files, const std::string& sheet_name) {
  const std::string stem =
      (sheet_name.empty() ? std::string(kDefaultSheetName) : sheet_name) + "-rescue";
  const std::string extension(kSheetExtension);
  for (int n = 1; n <= kMaxRescueNumber; ++n) {
    std::string name = stem + (n == 1 ? "" : std::to_string(n)) + extension;
    bool taken = true;
    try {
      taken = files.Exists(name);
    } catch (const std::exception&) {
    }
    if (!taken) return name;
  }
  // Every number taken: a write to this name fails rather than replaces (see below).
  return "";
}

// Writes the rescue file when the worksheet holds work not yet loaded or saved.
RescueOutcome RescueWorksheet(Session& s) {
  RescueOutcome outcome;
  // Before start-up has loaded the worksheet there is no work in it to keep.
  outcome.needed = s.started && SheetContent(s.sheet) != s.ed.saved_content;
  if (!outcome.needed) return outcome;
  outcome.file = RescueFileName(s.files(), s.SheetName);
  if (outcome.file.empty()) {
    outcome.error = "every rescue file name is taken";
    return outcome;
  }
  SaveFailures failures;
  outcome.written = WriteSaveFile(s.files(), outcome.file, WorksheetFileText(s.sheet), failures);
  if (!outcome.written) outcome.error = failures.front().error;
  return outcome;
}

// Names the file and how to open it, or says the work could not be kept and why.
std::string RescueReport(const RescueOutcome& outcome) {
  if (!outcome.needed) return "";
  if (outcome.written)
    return "fundlark: unsaved worksheet written to " + outcome.file + " (fundlark " +
           outcome.file.substr(0, outcome.file.size() - kSheetExtension.size()) +
           " opens it)";
  std::string line = "fundlark: unsaved worksheet lost: could not write ";
  line += outcome.file.empty() ? "a rescue file" : outcome.file;
  if (!outcome.error.empty()) line += " (" + outcome.error + ")";
  return line;
}

// The shell's convention for a signal, 1 for input that ended.
int EndStatus(const SessionEnded& ended) {
  return ended.signal_number > 0 ? 128 + ended.signal_number : 1;
}

}  // namespace fundlark
