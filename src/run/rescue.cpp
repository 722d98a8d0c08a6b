// The rescue file.
#include "run/rescue.h"

#include <cstdlib>
#include <exception>

#include "editor/unsaved_changes.h"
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
  outcome.needed = s.started && HasUnsavedChanges(s.ed);
  if (!outcome.needed) return outcome;
  const std::string text = WorksheetFileText(s.sheet);
  // Another directory takes the worksheet's own name without its directory part.
  const std::size_t slash = s.SheetName.rfind('/');
  const std::string base = slash == std::string::npos ? s.SheetName : s.SheetName.substr(slash + 1);
  std::vector<std::string> stems{s.SheetName};
  for (const std::string& dir : s.rescue_dirs) {
    if (!dir.empty()) stems.push_back(dir + (dir.back() == '/' ? "" : "/") +
                                      (base.empty() ? std::string(kDefaultSheetName) : base));
  }
  for (std::size_t i = 0; i < stems.size(); ++i) {
    std::string file = RescueFileName(s.files(), stems[i]);
    std::string error = "every rescue file name is taken";
    if (!file.empty()) {
      SaveFailures failures;
      if (WriteSaveFile(s.files(), file, text, failures)) {
        if (i > 0) outcome.failed_file = outcome.file;
        outcome.file = file;
        outcome.written = true;
        return outcome;
      }
      error = failures.front().error;
    }
    if (i == 0) {
      outcome.file = file;
      outcome.error = error;
    }
  }
  return outcome;
}

// The home directory, then the temporary one.
std::vector<std::string> RescueFallbackDirs() {
  std::vector<std::string> dirs;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') dirs.push_back(home);
  const char* tmp = std::getenv("TMPDIR");
  dirs.push_back(tmp != nullptr && *tmp == '/' ? tmp : "/tmp");
  return dirs;
}

// Names the file and how to open it, or says the work could not be kept and why.
std::string RescueReport(const RescueOutcome& outcome) {
  if (!outcome.needed) return "";
  if (outcome.written) {
    std::string line = "fundlark: ";
    if (!outcome.failed_file.empty() || !outcome.error.empty()) {
      line += "could not write " + (outcome.failed_file.empty() ? std::string("a rescue file here")
                                                                : outcome.failed_file);
      if (!outcome.error.empty()) line += " (" + outcome.error + ")";
      line += "; ";
    }
    return line + "unsaved worksheet written to " + outcome.file + " (fundlark " +
           outcome.file.substr(0, outcome.file.size() - kSheetExtension.size()) +
           " opens it)";
  }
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
