// Keeping the user's work when the session ends before the user quits (the terminal hung
// up, or a signal ended the program): an unsaved worksheet is written to a file of its
// own, beside the worksheet, that no earlier file of that name is lost to.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/crash_rescue.h"
#include "platform/files.h"
#include "run/session.h"

namespace fundlark {

// Where rescue files go, each stem to be followed by a number and ".txt": "<name>-rescue"
// beside the worksheet (name "SprdSH" for a new sheet), then the same in each rescue
// directory; a name too long for a file name is cut, "-rescue" kept.
std::vector<std::string> RescueStems(const Session& s);

struct RescueOutcome {
  bool needed = false;   // the worksheet differs from what was last loaded or saved
  bool written = false;
  std::string file;      // where it was written, or the first place that failed
  std::string error;     // why the first place failed
  std::string failed_file;  // set when the current directory failed and another place served
  std::string journal_error;  // the import journal beside the rescue file could not be written
};

// Writes the worksheet file text to a new rescue file when the work is not saved: the first
// of "<stem>.txt", "<stem>2.txt", ... that nothing has yet, beside the worksheet, or, when
// that directory cannot take it, in each of the session's rescue directories in turn, so
// the work is not lost with the session. No file or link is ever replaced or followed.
RescueOutcome RescueWorksheet(Session& s);
// Brings the crash handler's copy up to date: the file text and names, or nothing to keep.
// With unsaved work the journal is read for it, when no import read it yet.
void KeepCrashCopy(Session& s, CrashRescue& copy);
// The home and temporary directories the environment names.
std::vector<std::string> RescueFallbackDirs();
// The line for standard error about the rescue, or empty when nothing needed keeping.
std::string RescueReport(const RescueOutcome& outcome);
// The exit status for a session that ended early: 128 + the signal's number for a
// signal, 1 when the terminal's input ended.
int EndStatus(const SessionEnded& ended);

}  // namespace fundlark
