// Keeping the user's work when the session ends before the user quits (the terminal hung
// up, or a signal ended the program): an unsaved worksheet is written to a file of its
// own, beside the worksheet, that no earlier file of that name is lost to.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "run/session.h"

namespace fundlark {

// The first of "<name>-rescue.txt", "<name>-rescue2.txt", ... that no file has yet; the
// name is the worksheet's, or "SprdSH" for a new sheet.
std::string RescueFileName(Files& files, const std::string& sheet_name);

struct RescueOutcome {
  bool needed = false;   // the worksheet differs from what was last loaded or saved
  bool written = false;
  std::string file;      // where it was written, or the first place that failed
  std::string error;     // why the first place failed
  std::string failed_file;  // set when the current directory failed and another place served
};

// Writes the worksheet file text to the rescue file when the work is not saved: beside the
// worksheet, or, when that directory cannot take it, in each of the session's rescue
// directories in turn, so the work is not lost with the session.
RescueOutcome RescueWorksheet(Session& s);
// The home and temporary directories the environment names.
std::vector<std::string> RescueFallbackDirs();
// The line for standard error about the rescue, or empty when nothing needed keeping.
std::string RescueReport(const RescueOutcome& outcome);
// The exit status for a session that ended early: 128 + the signal's number for a
// signal, 1 when the terminal's input ended.
int EndStatus(const SessionEnded& ended);

}  // namespace fundlark
