// Signal handlers of the terminal console. The handlers do only async-signal-safe work:
// atomic stores, write(2), tcsetattr, sigaction and raise.
#include "platform/terminal_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace fundlark {

namespace {

constexpr std::array<int, 4> kEndSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The only process-wide state: what the handlers must reach.
std::atomic<int> end_signal{0};
std::atomic<bool> resized{false};
std::atomic<bool> continued{false};
std::atomic<int> wake_fd{-1};
std::atomic<CrashReset*> crash_reset{nullptr};

// Wakes the key wait; a full pipe already means it will wake.
void Wake() {
  const int saved_errno = errno;
  const int fd = wake_fd.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

void OnEndSignal(int signo) {
  int none = 0;
  end_signal.compare_exchange_strong(none, signo);  // the first one decides
  Wake();
}

void OnResize(int) {
  resized.store(true);
  Wake();
}

void OnContinue(int) {
  continued.store(true);
  Wake();
}

// Puts the terminal back, then lets the crash go on: a fault returns to the faulting
// instruction under the previous handler, a sent or raised signal is raised again.
void OnCrash(int signo, siginfo_t* info, void*) {
  CrashReset* reset = crash_reset.exchange(nullptr);
  std::size_t index = 0;
  while (index < kCrashSignals.size() && kCrashSignals[index] != signo) ++index;
  if (reset != nullptr) {
    std::size_t done = 0;
    while (done < reset->bytes.size()) {
      ssize_t n = ::write(reset->fd, reset->bytes.data() + done, reset->bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (reset->termios_fd >= 0) tcsetattr(reset->termios_fd, TCSANOW, &reset->modes);
    if (index < kCrashSignals.size()) sigaction(signo, &reset->previous[index], nullptr);
  } else {
    signal(signo, SIG_DFL);
  }
  if (info == nullptr || info->si_code <= 0 || signo == SIGABRT) raise(signo);
}

}  // namespace

TerminalSignals::TerminalSignals(CrashReset* crash) : crash_(crash) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wake_read_ = fds[0];
    wake_write_ = fds[1];
  }
  wake_fd.store(wake_write_);
  end_signal.store(0);
  resized.store(false);
  continued.store(false);

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = OnEndSignal;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], &action, &previous_end_[i]);
  }
  action.sa_handler = OnResize;
  sigaction(SIGWINCH, &action, &previous_winch_);
  action.sa_handler = OnContinue;
  sigaction(SIGCONT, &action, &previous_cont_);

  if (crash_ != nullptr) {
    struct sigaction on_crash {};
    sigemptyset(&on_crash.sa_mask);
    on_crash.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
    on_crash.sa_sigaction = OnCrash;
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
      sigaction(kCrashSignals[i], &on_crash, &crash_->previous[i]);
    }
    crash_reset.store(crash_);
  }
}

TerminalSignals::~TerminalSignals() {
  if (crash_ != nullptr) {
    crash_reset.store(nullptr);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
      sigaction(kCrashSignals[i], &crash_->previous[i], nullptr);
    }
  }
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], &previous_end_[i], nullptr);
  }
  sigaction(SIGWINCH, &previous_winch_, nullptr);
  sigaction(SIGCONT, &previous_cont_, nullptr);
  wake_fd.store(-1);
  if (wake_read_ >= 0) ::close(wake_read_);
  if (wake_write_ >= 0) ::close(wake_write_);
}

void TerminalSignals::Drain() {
  char buffer[64];
  while (wake_read_ >= 0 && ::read(wake_read_, buffer, sizeof buffer) > 0) {
  }
}

int TerminalSignals::TakeEndSignal() { return end_signal.exchange(0); }

bool TerminalSignals::TakeResize() { return resized.exchange(false); }

bool TerminalSignals::TakeContinued() { return continued.exchange(false); }

}  // namespace fundlark
