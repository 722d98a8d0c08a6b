// End-to-end harness: the program on a pseudo-terminal, its output read through libvterm.
#include "e2e/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

// Runs a program in a child process and shows a test what it wrote and how it ended. RunCommand
// takes the output through two pipes, without a terminal; PtyProgram forks onto a pseudo-terminal
// and keeps a libvterm emulator fed. Output passes through Drain and Feed into the raw log and the
// emulator, while key encodings and the emulator's answers go back through WriteToProgram. Nothing
// reads in the background, so the screen moves on only inside calls that drain. Reap collects the
// exit status once and keeps it in status_, after which no signal is sent to that pid.
extern char** environ;

namespace fundlark::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, never negative.
int MsLeft(Clock::time_point deadline) {
  // The cast drops fractions, so less than a millisecond left already counts as 0. Callers treat 0
  // as expired, which keeps them from spinning on polls with a zero timeout.
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

Clock::time_point After(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

// Exit status as a shell reports it: the code, or 128 + the signal that ended it.
int StatusCode(int wait_status) {
  // An exit with 3 gives 3, and an end by SIGTERM (15) gives 128 + 15 = 143.
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

// The child's environment: the test's own, without what would change the terminal's size,
// colours or character set behind the test's back, plus TERM and the test's variables.
std::vector<std::string> ChildEnvironment(const E2eOptions& options) {
  // Later steps win: the inherited variables go in first, the unwanted names are dropped, then
  // TERM and the test's own variables are set. A test can therefore bring back a dropped name such
  // as LANG, or override TERM, through options.env.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry(*e);
    // Split at the first "=", so a value may hold more of them: "A=b=c" becomes name "A" with
    // value "b=c".
    auto eq = entry.find('=');
    if (eq == std::string::npos) continue;
    vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const char* drop : {"TERM", "LINES", "COLUMNS", "NO_COLOR", "TMUX", "STY",
                           "TERMINFO", "TERMCAP", "ESCDELAY", "LC_ALL", "LC_CTYPE", "LANG"})
    vars.erase(drop);
  // An empty term leaves TERM unset in the child, which is not the same as setting it to nothing.
  if (!options.term.empty()) vars["TERM"] = options.term;
  for (const auto& [name, value] : options.env) vars[name] = value;
  std::vector<std::string> env;
  for (const auto& [name, value] : vars) env.push_back(name + "=" + value);
  return env;
}

// Pointers into strings for execve; the strings must outlive the call.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  // The pointers lead into the strings' own buffers, so the vector must be neither resized nor
  // edited afterwards; a short string may keep its bytes inside the object itself.
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Opens a descriptor that becomes readable when the process ends, or -1.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  // The child has not been waited for yet, so its pid cannot have passed to another process. On
  // failure callers get -1 and fall back to timed checks with waitpid.
  long fd = syscall(SYS_pidfd_open, pid, 0);
  return fd >= 0 ? static_cast<int>(fd) : -1;
#else
  (void)pid;
  return -1;
#endif
}

// The child's side after fork: working directory, default signals, then the program.
[[noreturn]] void ExecChild(const std::string& cwd, std::vector<char*>& argv,
                            std::vector<char*>& envp) {
  // A blocked mask and ignored signals both survive execve. Without this reset, a test run started
  // with SIGHUP ignored would hand that on, and the program would start out deaf to it.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGWINCH, SIGQUIT, SIGTSTP})
    signal(s, SIG_DFL);
  // _exit skips the exit handlers and stream buffers copied from the test process, which would
  // otherwise run or be flushed twice. A failed change of directory shows up as status 126, a
  // failed start as 127.
  if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
  // No PATH search is made. A relative program path is resolved after the chdir, so against cwd
  // and not the test's directory.
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
  // The ranges give one to four bytes. U+2500 takes the three-byte branch: 0xE0 | 2, 0x80 | 0x14
  // and 0x80 | 0 make E2 94 80.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The xterm 256-colour palette entry's RGB value.
void PaletteRgb(int index, int& r, int& g, int& b) {
  static const int kBase[16][3] = {
      {0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
      {0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
      {127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
      {92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  if (index < 16) {
    r = kBase[index][0], g = kBase[index][1], b = kBase[index][2];
  } else if (index < 232) {
    static const int kLevel[6] = {0, 95, 135, 175, 215, 255};
    // The entries from 16 form a 6x6x6 cube with blue changing fastest. Index 208 gives i = 192,
    // so the levels are 5, 2 and 0 and the colour is 255, 135, 0.
    int i = index - 16;
    r = kLevel[i / 36], g = kLevel[(i / 6) % 6], b = kLevel[i % 6];
  } else {
    // A ramp of 24 greys in steps of 10, from 8 at index 232 to 238 at index 255.
    r = g = b = 8 + 10 * (index - 232);
  }
}

// A libvterm colour as a palette index: -1 for the default, nearest entry for RGB.
int PaletteIndex(const VTermColor& color, bool background) {
  // Tested first because a default colour still carries a concrete value, which the steps below
  // would turn into an ordinary index.
  if (background ? VTERM_COLOR_IS_DEFAULT_BG(&color) : VTERM_COLOR_IS_DEFAULT_FG(&color))
    return -1;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  int best = 0;
  long best_distance = -1;
  for (int i = 0; i < 256; ++i) {
    int r, g, b;
    PaletteRgb(i, r, g, b);
    long dr = r - color.rgb.red, dg = g - color.rgb.green, db = b - color.rgb.blue;
    long distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on a tie. Pure red (255, 0, 0) is both entry 9
    // and entry 196, and gives 9.
    if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

}  // namespace

// libvterm's callbacks, given access to the program's recorded terminal state.
struct VtermCallbacks {
  static void Output(const char* bytes, size_t length, void* user) {
    static_cast<PtyProgram*>(user)->WriteToProgram(bytes, length);
  }
  static int TermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* program = static_cast<PtyProgram*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) {
      program->alt_screen_ = value->boolean != 0;
      // Stays true after the program leaves the alternate screen, so a test can still tell that it
      // was used.
      if (program->alt_screen_) program->ever_alt_screen_ = true;
    } else if (prop == VTERM_PROP_CURSORVISIBLE) {
      program->cursor_visible_ = value->boolean != 0;
    }
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<PtyProgram*>(user)->bells_;
    return 1;
  }
};

namespace {

// libvterm keeps the pointer to this table and does not copy it, so the table must outlive every
// emulator. The entries are matched by position.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr,                    // damage: the screen is read when asked
    nullptr,                    // moverect
    nullptr,                    // movecursor: read from the state when asked
    VtermCallbacks::TermProp,   // settermprop
    VtermCallbacks::Bell,       // bell
    nullptr,                    // resize
    nullptr,                    // sb_pushline
    nullptr,                    // sb_popline
};

}  // namespace

std::string BinaryPath() {
  // FUNDLARK_E2E_BINARY runs the same tests against another build, e.g. an installed one.
  const char* other = std::getenv("FUNDLARK_E2E_BINARY");
  // A variable that is set but empty counts as unset.
  return other != nullptr && *other != '\0' ? other : FUNDLARK_BINARY;
}

// A file that cannot be opened gives nullopt, while an empty file gives an empty string, so tests
// can tell the two apart.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  // With an error code, a directory that is missing or cannot be opened gives an empty list
  // instead of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so sorting lets tests compare whole lists. The order is by
  // byte, which puts capitals first: "SprdSH-rescue.txt" comes before "budget.cat".
  std::sort(names.begin(), names.end());
  return names;
}

// GoogleTest takes only letters, digits and underscores in parameter names, so "xterm-256color"
// becomes "xterm_256color".
std::string TermTestName(const std::string& term) {
  std::string name = term;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

std::string HexBytes(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  // Unsigned, since a plain char of 0x80 or more may be negative and would index before the
  // digits. The bytes of ESC [ A give "1b 5b 41".
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// One deadline covers both reading the output and waiting for the end. When the program cannot be
// forked or runs out of time, status keeps its initial value, though any output read so far is
// returned.
CommandResult RunCommand(const E2eOptions& options, int timeout_ms) {
  CommandResult result;
  int out_pipe[2], err_pipe[2];
  // dup2 clears close-on-exec on descriptors 1 and 2, so the program keeps just those copies and
  // the pipe ends themselves vanish at execve.
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]), close(out_pipe[1]);
    return result;
  }
  std::vector<std::string> args{options.program.empty() ? BinaryPath() : options.program};
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<std::string> env = ChildEnvironment(options);
  // Added after ChildEnvironment has dropped the inherited values: without a terminal there is no
  // window size to ask for.
  env.push_back("LINES=" + std::to_string(options.rows));
  env.push_back("COLUMNS=" + std::to_string(options.cols));
  // Built before the fork, so the child need not allocate memory, which could deadlock if another
  // thread held the allocator's lock at that moment.
  std::vector<char*> argv = CStrings(args), envp = CStrings(env);

  pid_t pid = fork();
  if (pid == 0) {
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // Detached from the test's terminal, so the program cannot reach one by /dev/tty.
    setsid();
    ExecChild(options.cwd, argv, envp);
  }
  // The parent must give up its write ends, or the reads below would never see end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (pid < 0) {
    close(out_pipe[0]), close(err_pipe[0]);
    return result;
  }
  int pidfd = OpenPidFd(pid);
  auto deadline = After(timeout_ms);
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    // poll skips negative descriptors, so a stream that has ended no longer wakes the loop while
    // the other is still read. Serving both together keeps the program from blocking on a full
    // pipe.
    pollfd fds[2] = {{out_open ? out_pipe[0] : -1, POLLIN, 0},
                     {err_open ? err_pipe[0] : -1, POLLIN, 0}};
    int left = MsLeft(deadline);
    if (left == 0) break;
    int ready = poll(fds, 2, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      char buffer[4096];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        (i == 0 ? out_open : err_open) = false;
      }
    }
  }
  close(out_pipe[0]);
  close(err_pipe[0]);
  int wait_status = 0;
  bool ended = false;
  // Closed pipes do not prove that the program has ended, as it may close its output and run on.
  // The wait therefore goes on under what is left of the same deadline.
  if (pidfd >= 0) {
    pollfd fd{pidfd, POLLIN, 0};
    while (!ended) {
      int ready = poll(&fd, 1, MsLeft(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      ended = waitpid(pid, &wait_status, 0) == pid;
    }
    close(pidfd);
  } else {
    while (!ended && MsLeft(deadline) > 0) {
      ended = waitpid(pid, &wait_status, WNOHANG) == pid;
      // With no descriptors, poll is just a sleep of 10 ms between checks.
      if (!ended) poll(nullptr, 0, 10);
    }
  }
  if (ended) {
    result.status = StatusCode(wait_status);
  } else {
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this wait ends and leaves no zombie. Its status is not
    // reported, because the end was forced by the harness.
    waitpid(pid, &wait_status, 0);
  }
  return result;
}

PtyProgram::PtyProgram(E2eOptions options) : rows_(options.rows), cols_(options.cols) {
  std::vector<std::string> args{options.program.empty() ? BinaryPath() : options.program};
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<std::string> env = ChildEnvironment(options);
  std::vector<char*> argv = CStrings(args), envp = CStrings(env);

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, VtermCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  // The reset reports the starting modes; a fresh terminal shows the normal screen.
  alt_screen_ = ever_alt_screen_ = false;
  cursor_visible_ = true;

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  // The size is set before the program starts, so its first frame already fits the emulator. The
  // child also gets the terminal as its controlling one, which hangup and resize signals depend
  // on.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) ExecChild(options.cwd, argv, envp);
  if (pid_ < 0) {
    ADD_FAILURE() << "forkpty failed: " << std::strerror(errno);
    // With a status already set, WaitExit returns -1 at once instead of waiting for a child that
    // does not exist.
    status_ = -1;
    eof_ = true;
    return;
  }
  // Drain reads until EAGAIN, so on a blocking descriptor it would hang as soon as the output ran
  // dry.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Another program started later would otherwise inherit this master side, and HangUp could not
  // then close the last copy.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  pidfd_ = OpenPidFd(pid_);
}

PtyProgram::~PtyProgram() {
  // A child already reaped must not be killed, since its pid may belong to another process by now.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int wait_status = 0;
    waitpid(pid_, &wait_status, 0);
  }
  if (pidfd_ >= 0) close(pidfd_);
  if (master_ >= 0) close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

void PtyProgram::WriteToProgram(const char* bytes, std::size_t length) {
  // Writes may be partial, so the loop sends the rest for up to two seconds of a program that does
  // not read. Bytes left over fail the test, also when the terminal has ended or been hung up.
  auto deadline = After(2000);
  while (length > 0 && master_ >= 0 && !eof_) {
    ssize_t n = write(master_, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      // The program is not reading: take its output meanwhile so neither side stalls.
      if (MsLeft(deadline) == 0) break;
      pollfd fd{master_, POLLOUT, 0};
      poll(&fd, 1, 10);
      // Not while the emulator is mid-way through output (an answer to a query): it must
      // not be fed again from inside its own call.
      if (!feeding_) Drain();
    } else {
      break;
    }
  }
  EXPECT_EQ(length, 0u) << "the program did not take the bytes sent to it";
}

void PtyProgram::Send(std::string_view bytes) { WriteToProgram(bytes.data(), bytes.size()); }

void PtyProgram::SendKey(std::string_view name) {
  int mod = VTERM_MOD_NONE;
  std::string_view rest = name;
  // Prefixes may come in any order and add up: "Ctrl-Shift-Left" leaves "Left" with both modifiers
  // set. Each needs something after it, so a bare "Ctrl-" is not taken as a prefix.
  for (;;) {
    if (rest.size() > 6 && rest.substr(0, 6) == "Shift-") {
      mod |= VTERM_MOD_SHIFT, rest.remove_prefix(6);
    } else if (rest.size() > 5 && rest.substr(0, 5) == "Ctrl-") {
      mod |= VTERM_MOD_CTRL, rest.remove_prefix(5);
    } else if (rest.size() > 4 && rest.substr(0, 4) == "Alt-") {
      mod |= VTERM_MOD_ALT, rest.remove_prefix(4);
    } else {
      break;
    }
  }
  static const std::map<std::string, VTermKey, std::less<>> kKeys = {
      {"Up", VTERM_KEY_UP},         {"Down", VTERM_KEY_DOWN},
      {"Left", VTERM_KEY_LEFT},     {"Right", VTERM_KEY_RIGHT},
      {"Home", VTERM_KEY_HOME},     {"End", VTERM_KEY_END},
      {"PgUp", VTERM_KEY_PAGEUP},   {"PgDn", VTERM_KEY_PAGEDOWN},
      {"Ins", VTERM_KEY_INS},       {"Del", VTERM_KEY_DEL},
      {"Enter", VTERM_KEY_ENTER},   {"Tab", VTERM_KEY_TAB},
      {"Esc", VTERM_KEY_ESCAPE},    {"Backspace", VTERM_KEY_BACKSPACE}};
  if (auto found = kKeys.find(rest); found != kKeys.end()) {
    // libvterm encodes the key as xterm does in the modes the program set (cursor keys).
    vterm_keyboard_key(vt_, found->second, static_cast<VTermModifier>(mod));
    return;
  }
  // A lone "F" is too short for this and is typed as a letter below. "F25" is outside the range
  // and ends as an unknown name.
  if (rest.size() >= 2 && rest[0] == 'F' && std::all_of(rest.begin() + 1, rest.end(), ::isdigit)) {
    int n = std::atoi(std::string(rest.substr(1)).c_str());
    if (n >= 1 && n <= 24) {
      vterm_keyboard_key(vt_, static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)),
                         static_cast<VTermModifier>(mod));
      return;
    }
  }
  // One ASCII character, or text starting with a UTF-8 lead byte, is sent as it stands. Ctrl keeps
  // the low five bits, so "Ctrl-C" sends 0x43 & 0x1F = 3, and Alt puts an ESC in front.
  if (rest.size() == 1 || (!rest.empty() && static_cast<unsigned char>(rest[0]) >= 0x80)) {
    std::string bytes;
    if (mod & VTERM_MOD_ALT) bytes += '\x1b';
    if ((mod & VTERM_MOD_CTRL) && rest.size() == 1) {
      bytes += static_cast<char>(rest[0] & 0x1F);
    } else {
      bytes += rest;
    }
    Send(bytes);
    return;
  }
  ADD_FAILURE() << "unknown key name " << name;
}

void PtyProgram::Feed(const char* bytes, std::size_t length) {
  raw_.append(bytes, length);
  // While this is set, the emulator may answer a query through WriteToProgram, which must then not
  // drain and so feed the emulator again from within.
  feeding_ = true;
  vterm_input_write(vt_, bytes, length);
  feeding_ = false;
}

// Reads all that is waiting without blocking. True means that new bytes reached the screen, so
// false covers both a quiet terminal and one that has ended.
bool PtyProgram::Drain() {
  if (eof_ || master_ < 0) return false;
  bool got = false;
  for (;;) {
    char buffer[8192];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      Feed(buffer, static_cast<std::size_t>(n));
      got = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      break;
    } else {
      // EIO: every holder of the terminal's other side has closed it (the program ended).
      eof_ = true;
      break;
    }
  }
  return got;
}

bool PtyProgram::Pump(int timeout_ms) {
  if (eof_ || master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  int ready = poll(&fd, 1, timeout_ms);
  if (ready <= 0) return false;
  return Drain();
}

// The condition is tested at the start, whenever output arrives and once at the end. If it looks
// at something else, such as a file, a change made without output is noticed only at that last
// test.
bool PtyProgram::WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  // The rest of a frame may already be waiting behind the part that made done() true.
  const auto settled = [&] {
    while (done()) {
      // Anything newly read may have undone the condition, so it is tested again until it holds
      // with nothing left to read.
      if (!Drain()) return true;
    }
    return false;
  };
  Drain();
  if (settled()) return true;
  auto deadline = After(timeout_ms);
  while (!eof_ && MsLeft(deadline) > 0) {
    if (Pump(MsLeft(deadline)) && settled()) return true;
  }
  return settled();
}

bool PtyProgram::WaitForText(std::string_view text, int timeout_ms) {
  return WaitUntil([&] { return FindRow(text) != 0; }, timeout_ms);
}

// Returns after quiet_ms without output, at the end of the terminal, or at the timeout. The caller
// is not told which.
void PtyProgram::WaitStable(int quiet_ms, int timeout_ms) {
  auto deadline = After(timeout_ms);
  Drain();
  while (!eof_ && MsLeft(deadline) > 0) {
    if (!Pump(std::min(quiet_ms, MsLeft(deadline)))) return;
  }
}

// Rows and columns count from 1, while libvterm counts from 0. Blank cells become spaces up to the
// full width, so in a row of plain narrow characters, column c is at index c - 1.
std::string PtyProgram::Row(int row) const {
  std::string out;
  for (int col = 1; col <= cols_; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    if (cell.chars[0] == 0) {
      out += ' ';
    } else if (cell.chars[0] == static_cast<uint32_t>(-1)) {
      continue;  // the right half of a wide character
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
        AppendUtf8(out, cell.chars[i]);
    }
    // A wide character fills two cells, and its second one is skipped so that it adds no extra
    // text.
    if (cell.width == 2) ++col;
  }
  return out;
}

std::string PtyProgram::ScreenText() const {
  std::string out;
  // The bar at the end of each row makes trailing spaces visible in failure messages.
  for (int row = 1; row <= rows_; ++row) out += Row(row) + "|\n";
  return out;
}

// Gives the topmost match, or 0 for none, as rows start at 1. Text that wraps onto the next row is
// not found.
int PtyProgram::FindRow(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row)
    if (Row(row).find(text) != std::string::npos) return row;
  return 0;
}

PtyProgram::Cell PtyProgram::CellAt(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  Cell out;
  // Gathered first and assigned once: appending char by char trips a false overlap
  // warning in the optimiser.
  char32_t chars[VTERM_MAX_CHARS_PER_CELL];
  std::size_t count = 0;
  while (count < VTERM_MAX_CHARS_PER_CELL && cell.chars[count] != 0 &&
         cell.chars[count] != static_cast<uint32_t>(-1)) {
    chars[count] = static_cast<char32_t>(cell.chars[count]);
    ++count;
  }
  out.chars.assign(chars, count);
  // A blank cell reads as a space, so tests need not tell an erased cell from a written space.
  if (out.chars.empty()) out.chars = U" ";
  out.fg = PaletteIndex(cell.fg, false);
  out.bg = PaletteIndex(cell.bg, true);
  out.bold = cell.attrs.bold;
  out.reverse = cell.attrs.reverse;
  out.blink = cell.attrs.blink;
  out.underline = cell.attrs.underline != 0;
  return out;
}

int PtyProgram::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int PtyProgram::CursorCol() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

void PtyProgram::Resize(int rows, int cols) {
  // Output already waiting was laid out for the old size, so it goes to the emulator before that
  // changes.
  Drain();
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // Done last because the new size makes the kernel send SIGWINCH, and the redraw that follows
  // must find the emulator already resized.
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProgram::Signal(int signo) {
  if (pid_ > 0 && !status_) kill(pid_, signo);
}

void PtyProgram::HangUp() {
  // What the program wrote so far is kept, since nothing can be read once the master side is
  // closed. The close then hangs up the terminal, and eof_ makes the later reads and waits skip
  // it.
  Drain();
  if (master_ >= 0) close(master_);
  master_ = -1;
  eof_ = true;
}

bool PtyProgram::Reap(bool block) {
  // A child can be waited for only once, so later calls answer from the stored status.
  if (status_) return true;
  int wait_status = 0;
  pid_t got = waitpid(pid_, &wait_status, block ? 0 : WNOHANG);
  if (got != pid_) return false;
  status_ = StatusCode(wait_status);
  return true;
}

// Output is drained during the wait, because a program blocked on a full terminal could never end.
// On timeout the result is nullopt and the program is left running.
std::optional<int> PtyProgram::WaitExit(int timeout_ms) {
  auto deadline = After(timeout_ms);
  while (!Reap(false)) {
    int left = MsLeft(deadline);
    if (left == 0) return std::nullopt;
    // An ended terminal would report a hangup on every poll and make the loop spin, so it is
    // replaced by -1, which poll ignores.
    pollfd fds[2] = {{eof_ ? -1 : master_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    // Without a process descriptor the end is noticed by a short timed wait.
    int wait_ms = pidfd_ >= 0 ? left : std::min(left, 10);
    int ready = poll(fds, 2, wait_ms);
    if (ready > 0 && (fds[0].revents != 0)) Drain();
  }
  // What the program wrote before it ended is still waiting on the terminal.
  Drain();
  return status_;
}

}  // namespace fundlark::e2e
