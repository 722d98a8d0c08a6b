// Signal handlers of the terminal console. The handlers do only async-signal-safe work:
// atomic loads and stores, open/write/fsync/close/unlink, tcsetattr, sigaction, sigprocmask,
// setitimer and raise.
#include "platform/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/crash_rescue.h"
#include "platform/printable_text.h"

namespace fundlark {

namespace {

// Signals whose default is to end the process, besides the real-time ones: each ends the
// session as a terminal hangup does, with the work rescued and the terminal given back.
constexpr int kEndSignals[] = {
    SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU, SIGSYS, SIGIO, SIGTRAP,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals of a fault in the program itself.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Signals that would end the program for a write that cannot be done (a file over the
// size limit, a closed pipe): ignored, so the write fails with its error and is reported.
constexpr int kIgnoredSignals[] = {SIGXFSZ, SIGPIPE};
// The stack the crash handler runs on, so that a stack overflow still rescues the work.
constexpr std::size_t kAltStackBytes = 64 * 1024;
// How long giving the terminal back may wait for it, then how often a blocked write is
// interrupted again.
constexpr suseconds_t kGiveBackWaitUs = 1000000;
constexpr suseconds_t kGiveBackRetryUs = 100000;

// The only process-wide state: what the handlers must reach.
std::atomic<int> end_signal{0};
std::atomic<bool> end_reported{false};
std::atomic<bool> resized{false};
std::atomic<bool> continued{false};
std::atomic<bool> handed_back{false};
std::atomic<int> wake_fd{-1};
std::atomic<const TerminalReset*> terminal_reset{nullptr};
std::atomic<const TerminalSignals*> installed_signals{nullptr};

// Wakes the key wait; a full pipe already means it will wake.
void Wake() {
  const int fd = wake_fd.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
  }
}

// Writes a text to standard error, as far as it goes.
void SayOnStderr(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Arms the timer that interrupts a blocked write, so that giving back a terminal that
// does not read waits a bounded time.
void ArmWriteTimer() {
  itimerval timer{};
  timer.it_value.tv_usec = kGiveBackWaitUs % 1000000;
  timer.it_value.tv_sec = kGiveBackWaitUs / 1000000;
  timer.it_interval.tv_usec = kGiveBackRetryUs;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void OnEndSignal(int signo) {
  const int saved_errno = errno;
  int none = 0;
  end_signal.compare_exchange_strong(none, signo);  // the first one decides
  Wake();
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  resized.store(true);
  Wake();
  errno = saved_errno;
}

void OnContinue(int) {
  const int saved_errno = errno;
  continued.store(true);
  Wake();
  errno = saved_errno;
}

// A stop asked for from outside (Ctrl-Z is a key here): gives the terminal back and stops
// as the signal asks. Where the process group is orphaned the stop is discarded and the
// raise returns at once; either way the program goes on, so the key wait takes the
// terminal back and redraws.
void OnStop(int) {
  const int saved_errno = errno;
  if (const TerminalReset* reset = terminal_reset.load()) {
    GiveBackTerminal(*reset, TCSADRAIN);
    handed_back.store(true);
  }
  struct sigaction stop_now {};
  stop_now.sa_handler = SIG_DFL;
  sigemptyset(&stop_now.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop_now, &ours);
  sigset_t stop_set;
  sigemptyset(&stop_set);
  sigaddset(&stop_set, SIGTSTP);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &stop_set, &before);
  raise(SIGTSTP);  // the program stops here until it is continued
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  continued.store(true);
  Wake();
  errno = saved_errno;
}

// Writes the rescue file from the copy kept current, gives the terminal back, says where
// the work went, then lets the crash go on: a fault returns to the faulting instruction
// under the previous handler, a sent or raised signal is raised again.
void OnCrash(int signo, siginfo_t* info, void*) {
  // Another crash during this one finds the defaults.
  const TerminalSignals* signals = installed_signals.exchange(nullptr);
  const TerminalReset* reset = terminal_reset.exchange(nullptr);
  char written[PATH_MAX];
  const CrashRescue* copy = CurrentCrashRescue();
  const bool rescued = copy != nullptr && copy->WriteFromHandler(written, sizeof written);
  if (reset != nullptr) {
    ArmWriteTimer();
    GiveBackTerminal(*reset, TCSANOW);
  }
  if (rescued) {
    // The name as given may hold a terminal's controls.
    char shown[4 * PATH_MAX + 1];
    std::size_t length = 0;
    AppendPrintable(shown, sizeof shown, &length, written, copy->charset());
    SayOnStderr("fundlark: crashed; unsaved worksheet written to ");
    SayOnStderr(shown);
    SayOnStderr("\n");
  }
  if (signals != nullptr) {
    sigaction(signo, &signals->Previous(signo), nullptr);
  } else {
    signal(signo, SIG_DFL);
  }
  if (info == nullptr || info->si_code <= 0 || signo == SIGABRT) raise(signo);
}

// The action that runs handler with flags, blocking nothing more while it runs.
struct sigaction Action(void (*handler)(int), int flags) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  action.sa_handler = handler;
  return action;
}

}  // namespace

void GiveBackTerminal(const TerminalReset& reset, int when) {
  std::size_t done = 0;
  while (done < reset.bytes.size()) {
    const ssize_t n = ::write(reset.fd, reset.bytes.data() + done, reset.bytes.size() - done);
    if (n < 0 && errno == EINTR && !EndSignalPending()) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (reset.termios_fd >= 0) tcsetattr(reset.termios_fd, when, &reset.modes);
}

bool EndSignalPending() { return end_signal.load() != 0; }

bool TerminalHandedBack() { return handed_back.load(); }

void TerminalRetaken() { handed_back.store(false); }

TerminalSignals::TerminalSignals() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wake_read_ = fds[0];
    wake_write_ = fds[1];
  }
  wake_fd.store(wake_write_);
  end_signal.store(0);
  end_reported.store(false);
  resized.store(false);
  continued.store(false);
  handed_back.store(false);

  alt_stack_ = std::make_unique<char[]>(kAltStackBytes);
  stack_t stack{};
  stack.ss_sp = alt_stack_.get();
  stack.ss_size = kAltStackBytes;
  stack_set_ = sigaltstack(&stack, &previous_stack_) == 0;

  // No SA_RESTART: an ending signal makes a write blocked on the terminal return.
  for (int signo : kEndSignals) Install(signo, Action(OnEndSignal, 0));
  for (int signo = SIGRTMIN; signo <= SIGRTMAX; ++signo) Install(signo, Action(OnEndSignal, 0));
  for (int signo : kIgnoredSignals) Install(signo, Action(SIG_IGN, 0));
  Install(SIGWINCH, Action(OnResize, SA_RESTART));
  Install(SIGCONT, Action(OnContinue, SA_RESTART));
  // A stop signal the shell ignores stays ignored.
  struct sigaction stop {};
  sigaction(SIGTSTP, nullptr, &stop);
  if (stop.sa_handler != SIG_IGN) Install(SIGTSTP, Action(OnStop, SA_RESTART));

  installed_signals.store(this);
  struct sigaction on_crash {};
  sigemptyset(&on_crash.sa_mask);
  on_crash.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  on_crash.sa_sigaction = OnCrash;
  for (int signo : kCrashSignals) Install(signo, on_crash);
}

void TerminalSignals::Install(int signo, const struct sigaction& action) {
  sigaction(signo, &action, &previous_[signo]);
  installed_[signo] = true;
}

TerminalSignals::~TerminalSignals() {
  terminal_reset.store(nullptr);
  installed_signals.store(nullptr);
  // The timer's last tick must not meet the default handler, which would end the program.
  sigset_t alarm_set, before;
  sigemptyset(&alarm_set);
  sigaddset(&alarm_set, SIGALRM);
  if (timer_armed_) {
    sigprocmask(SIG_BLOCK, &alarm_set, &before);
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
  }
  for (int signo = 1; signo < NSIG; ++signo) {
    if (installed_[signo]) sigaction(signo, &previous_[signo], nullptr);
  }
  if (timer_armed_) {
    sigset_t pending;
    const timespec now{};
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGALRM) == 1) {
      sigtimedwait(&alarm_set, nullptr, &now);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
  if (stack_set_) sigaltstack(&previous_stack_, nullptr);
  wake_fd.store(-1);
  if (wake_read_ >= 0) ::close(wake_read_);
  if (wake_write_ >= 0) ::close(wake_write_);
}

void TerminalSignals::SetReset(const TerminalReset* reset) { terminal_reset.store(reset); }

void TerminalSignals::BoundWrites() {
  timer_armed_ = true;
  ArmWriteTimer();
}

void TerminalSignals::Drain() {
  char buffer[64];
  while (wake_read_ >= 0 && ::read(wake_read_, buffer, sizeof buffer) > 0) {
  }
}

int TerminalSignals::TakeEndSignal() {
  const int signo = end_signal.load();
  if (signo == 0 || end_reported.exchange(true)) return 0;
  return signo;
}

bool TerminalSignals::TakeResize() { return resized.exchange(false); }

bool TerminalSignals::TakeContinued() { return continued.exchange(false); }

}  // namespace fundlark
