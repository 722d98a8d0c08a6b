// End-to-end harness: runs the real fundlark binary in a pseudo-terminal and reads what it
// shows through libvterm, a real terminal emulator. Screen rows and columns are 1-based.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

struct VTerm;
struct VTermScreen;

namespace fundlark::e2e {

// How long a step waits for what it expects to appear. Generous, because a sanitizer build
// on a loaded machine is slow; a wait whose content comes returns at once.
constexpr int kWaitMs = 20000;

// The key test's first row, shown once it reads keys (the terminal is then in raw mode).
constexpr char kKeyTestTitle[] = "Key test: press keys to see what the terminal sends.";

// The program's path: FUNDLARK_E2E_BINARY when set, else the one the build made.
std::string BinaryPath();

// How to start the program.
struct E2eOptions {
  std::string program{};                  // empty: the fundlark binary
  std::vector<std::string> args{};        // after the program's name
  std::string term = "xterm-256color";    // empty: TERM is left unset
  int rows = 25, cols = 80;
  std::string cwd{};                      // empty: the test's own working directory
  std::vector<std::pair<std::string, std::string>> env{};  // set in the child's environment
};

using test::TempDir;

// A file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);
// Writes bytes as the whole of a file; false when it cannot.
bool WriteFileBytes(const std::string& path, std::string_view bytes);
// The names in a directory (no "." or ".."), sorted.
std::vector<std::string> ListDirectory(const std::string& path);

// The program's result when run with plain pipes instead of a terminal.
struct CommandResult {
  std::optional<int> status;  // exit status (128 + signal when killed); nothing on timeout
  std::string out;            // standard output
  std::string err;            // standard error
};
// Runs the program with standard input empty and output to pipes (options.rows, cols and
// term only go into the environment).
CommandResult RunCommand(const E2eOptions& options, int timeout_ms = 5000);

class PtyProgram {
 public:
  // Starts the program on a new pseudo-terminal of options.rows x options.cols.
  explicit PtyProgram(E2eOptions options);
  // Kills the program if it still runs.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Raw bytes, as the terminal would send them for the keys typed.
  void Send(std::string_view bytes);
  // One key as an xterm sends it in the terminal's current modes: "Up", "Down", "Left",
  // "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1".."F12", "Enter", "Tab",
  // "Esc", "Backspace", with "Shift-", "Ctrl-" and "Alt-" prefixes; a single character
  // (also after a prefix, "Ctrl-a", "Alt-c") is sent as typed. Unknown names fail the test.
  void SendKey(std::string_view name);

  // Reads output until the text is on one screen row; false after the timeout.
  bool WaitForText(std::string_view text, int timeout_ms = kWaitMs);
  // Reads output until done() holds (checked after every read, and again after what was
  // already written is read, so a frame half read does not count); false after the timeout.
  bool WaitUntil(const std::function<bool()>& done, int timeout_ms = kWaitMs);
  // Reads output until none has come for quiet_ms (or the program's output has ended). Only
  // for steps whose result is that nothing changes: a step that shows something waits for it.
  void WaitStable(int quiet_ms = 150, int timeout_ms = 5000);

  // A screen row as UTF-8, every column (blank cells as spaces).
  std::string Row(int row) const;
  // Every row, each followed by "|\n".
  std::string ScreenText() const;
  // The 1-based row holding the text, or 0.
  int FindRow(std::string_view text) const;

  struct Cell {
    std::u32string chars;  // U" " for a blank, written or erased alike
    int fg = -1, bg = -1;  // palette index 0-255, -1 for the terminal's default colour
    bool bold = false, reverse = false, blink = false, underline = false;
  };
  Cell CellAt(int row, int col) const;

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int CursorRow() const;
  int CursorCol() const;
  bool CursorVisible() const { return cursor_visible_; }
  bool AltScreen() const { return alt_screen_; }
  // Whether the alternate screen was ever entered during the run.
  bool EverAltScreen() const { return ever_alt_screen_; }
  int Bells() const { return bells_; }

  // New terminal size: the emulator's and the pseudo-terminal's (the program gets SIGWINCH).
  void Resize(int rows, int cols);
  void Signal(int signo);
  // Closes the terminal's other side, as when a terminal window is closed: the program gets
  // SIGHUP and its reads and writes fail. Nothing more is read from it.
  void HangUp();
  // Waits for the end: its exit status (128 + signal when killed), nothing after the timeout.
  // Output written before the end is read in full first.
  std::optional<int> WaitExit(int timeout_ms = kWaitMs);
  bool Running() const { return !status_.has_value(); }
  // After the end: the alternate screen left and the cursor visible.
  bool TerminalGivenBack() const { return !alt_screen_ && cursor_visible_; }

  // Every byte the program wrote, and counts to measure what one step wrote.
  const std::string& RawOutput() const { return raw_; }
  std::size_t OutputSize() const { return raw_.size(); }
  std::size_t BytesSince(std::size_t mark) const { return raw_.size() - mark; }

 private:
  // Waits up to timeout_ms for output and feeds all that is ready to the emulator; true
  // when bytes came.
  bool Pump(int timeout_ms);
  // Reads what is ready without waiting; false when nothing was.
  bool Drain();
  void Feed(const char* bytes, std::size_t length);
  void WriteToProgram(const char* bytes, std::size_t length);
  bool Reap(bool block);

  friend struct VtermCallbacks;

  int rows_, cols_;
  int master_ = -1;
  int pidfd_ = -1;
  pid_t pid_ = -1;
  bool eof_ = false;
  bool feeding_ = false;
  std::optional<int> status_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursor_visible_ = true;
  bool alt_screen_ = false;
  bool ever_alt_screen_ = false;
  int bells_ = 0;
  std::string raw_;
};

// Hex bytes separated by blanks, as the key test shows them ("1b 5b 41").
std::string HexBytes(std::string_view bytes);

// A test name for a terminal type parameter: "xterm-256color" becomes "xterm_256color".
std::string TermTestName(const std::string& term);

}  // namespace fundlark::e2e
