// The run from start to end, and what happens when it is cut short.
#include "run/program.h"

#include <exception>

#include "platform/printable_text.h"

#include "run/exit_save.h"
#include "run/rescue.h"
#include "run/run_loop.h"
#include "run/session.h"
#include "run/start_up.h"

namespace fundlark {

namespace {

// Keeps the unsaved work, gives the terminal back and says where the work went.
void EndEarly(Session& s, const std::function<void()>& give_back_terminal, std::ostream& err,
              const std::string& why) {
  RescueOutcome outcome;
  try {
    outcome = RescueWorksheet(s);
  } catch (const std::exception& error) {
    outcome.needed = true;
    outcome.error = error.what();
  }
  give_back_terminal();
  // The lines name files and options as given, which may hold a terminal's controls.
  if (!why.empty()) err << PrintableText(why, s.charset) << '\n';
  const std::string report = RescueReport(outcome);
  if (!report.empty()) err << PrintableText(report, s.charset) << '\n';
  err.flush();
}

}  // namespace

// Start-up, run loop and exit; a session cut short keeps its work in a rescue file.
int RunSession(Session& s, const std::function<void()>& give_back_terminal, std::ostream& err) {
  try {
    StartUp(s);
    RunLoop(s);
    ExitSequence(s);
  } catch (const StartUpStopped& stopped) {
    // Nothing was loaded, so the rescue finds no work to keep: only the reason is said.
    EndEarly(s, give_back_terminal, err, stopped.what());
    return 1;
  } catch (const SessionEnded& ended) {
    EndEarly(s, give_back_terminal, err, "");
    return EndStatus(ended);
  } catch (const std::exception& error) {
    // A fault of the program itself: the work is kept all the same.
    EndEarly(s, give_back_terminal, err, std::string("fundlark: internal error: ") + error.what());
    return 1;
  }
  give_back_terminal();
  return 0;
}

// A fresh session on the platform, run to its end.
int RunProgram(Platform platform, const std::string& command_tail, Charset charset,
               const std::function<void()>& give_back_terminal, std::ostream& err,
               const std::string& import_file) {
  Session s(platform, command_tail);
  s.charset = charset;
  // The import window takes names as the screen shows them.
  if (!import_file.empty()) s.ed.pending_import = s.files().NameForScreen(import_file);
  s.rescue_dirs = RescueFallbackDirs();
  // A crash handler cannot build the file text: a copy is kept ready after every key.
  CrashRescue crash_copy(charset);
  s.console().BeforeWait([&] { KeepCrashCopy(s, crash_copy); });
  const int status = RunSession(s, give_back_terminal, err);
  s.console().BeforeWait(nullptr);
  return status;
}

}  // namespace fundlark
