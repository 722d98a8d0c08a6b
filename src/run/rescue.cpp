// The rescue file.
#include "run/rescue.h"

#include <exception>

#include "run/sheet_files.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {
constexpr int kMaxRescueNumber = 9999;
}  // namespace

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

RescueOutcome RescueWorksheet(Session& s) {
  RescueOutcome outcome;
  outcome.needed = SheetContent(s.sheet) != s.ed.saved_content;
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

int EndStatus(const SessionEnded& ended) {
  return ended.signal_number > 0 ? 128 + ended.signal_number : 1;
}

}  // namespace fundlark
