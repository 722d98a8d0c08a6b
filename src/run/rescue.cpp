// The rescue file.
#include "run/rescue.h"

#include <limits.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "editor/import_journal.h"
#include "run/sheet_files.h"
#include "statements/journal.h"
#include "worksheet/sheet_text.h"

namespace fundlark {

namespace {

constexpr std::string_view kRescueSuffix = "-rescue";
// Room kept in a rescue name for the largest number.
constexpr std::size_t kNumberRoom = 4;
static_assert(kMaxRescueNumber < 10000, "kNumberRoom holds four digits");

// The name shortened so that its rescue name fits the file-name limit with any number: the
// sheet's part is cut (never inside a UTF-8 character), "-rescue" and the extension kept.
std::string FittingBase(std::string base) {
  const std::size_t room = NAME_MAX - kRescueSuffix.size() - kNumberRoom - kSheetExtension.size();
  if (base.size() <= room) return base;
  std::size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
  base.resize(cut);
  return base;
}

// The name's last component: all of it when it holds no "/".
std::string LastComponent(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// The stem with the directory kept and the last component fitted.
std::string RescueStem(const std::string& name) {
  const std::string base = LastComponent(name);
  const std::string dir = name.substr(0, name.size() - base.size());
  return dir + FittingBase(base.empty() ? std::string(kDefaultSheetName) : base) +
         std::string(kRescueSuffix);
}

}  // namespace

std::vector<std::string> RescueStems(const Session& s) {
  // Another directory takes the worksheet's own name without its directory part.
  const std::string base = LastComponent(s.SheetName);
  std::vector<std::string> stems{RescueStem(s.SheetName)};
  for (const std::string& dir : s.rescue_dirs) {
    if (!dir.empty()) stems.push_back(RescueStem(dir + (dir.back() == '/' ? "" : "/") + base));
  }
  return stems;
}

// The first free number of each stem in turn; a name that exists in another letter case
// counts as taken too, so no two rescue files differ only in case.
RescueOutcome RescueWorksheet(Session& s) {
  RescueOutcome outcome;
  // The same test the exit question asks: work not in the file last loaded or saved.
  outcome.needed = HasUnsavedWork(s);
  if (!outcome.needed) return outcome;
  const std::string text = WorksheetFileText(s.sheet);
  const std::vector<std::string> stems = RescueStems(s);
  char name[PATH_MAX];
  for (std::size_t i = 0; i < stems.size(); ++i) {
    std::string file;
    std::string error = "every rescue file name is taken";
    for (int n = 1; n <= kMaxRescueNumber; ++n) {
      if (!FormatRescueName(name, sizeof name, stems[i], n, kSheetExtension)) {
        error = std::strerror(ENAMETOOLONG);
        break;
      }
      if (s.files().Exists(name)) continue;
      const WriteResult result = s.files().CreateNew(name, text);
      if (result.taken) continue;
      file = name;
      if (result.ok) {
        if (i > 0) outcome.failed_file = outcome.file;
        outcome.file = file;
        outcome.written = true;
        // The rows imported since the last save go with the rescued sheet.
        if (const WriteResult journal = RescueJournalBeside(s.ed, file); !journal.ok) {
          outcome.journal_error = JournalFileName(file) + ": " + journal.error;
        }
        return outcome;
      }
      error = result.error;
      break;
    }
    if (i == 0) {
      outcome.file = file;
      outcome.error = error;
    }
  }
  return outcome;
}

void KeepCrashCopy(Session& s, CrashRescue& copy) {
  if (HasUnsavedWork(s)) {
    // The rescued sheet holds the rows imported before this session too: their journal goes
    // with it. Read once; a journal that cannot be read is not tried before every key.
    if (!s.ed.journal.loaded && !s.ed.journal.read_failed) LoadJournal(s.ed);
    const SessionJournal& journal = s.ed.journal;
    const std::string_view journal_text =
        journal.loaded && !journal.lines.empty() ? std::string_view(JournalFileText(journal)) : std::string_view();
    copy.Keep(WorksheetFileText(s.sheet), RescueStems(s), kSheetExtension, journal_text, kJournalExtension);
  } else {
    copy.Clear();
  }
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
    line += "unsaved worksheet written to " + outcome.file + " (fundlark " +
            outcome.file.substr(0, outcome.file.size() - kSheetExtension.size()) + " opens it)";
    if (!outcome.journal_error.empty()) line += "; its import journal was not written (" + outcome.journal_error + ")";
    return line;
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
