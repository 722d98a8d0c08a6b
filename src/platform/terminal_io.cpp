// The terminal's keyboard, screen and signals behind one sleeping wait.
#include "platform/terminal_io.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace fundlark {

namespace {

// Keyboard modes in which every key reaches the program: no signals from Ctrl-C, Ctrl-Z,
// Ctrl-\, no flow control from Ctrl-S and Ctrl-Q, no CR to LF, no echo, no line editing.
termios RawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP |
                                          BRKINT | PARMRK);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Returns once the process is in its terminal's foreground (or fd is no controlling
// terminal of it). Started in the background, the process stops itself as a background read
// of the terminal would, until the shell brings it to the foreground; a process the shell
// cannot stop (an orphaned group, the stop signal ignored) looks again after a pause. Only
// terminal queries are made meanwhile: nothing is sent and no mode is set.
int InForeground(int fd) {
  constexpr timespec kPause{0, 100 * 1000 * 1000};
  for (;;) {
    const pid_t foreground = tcgetpgrp(fd);
    if (foreground < 0 || foreground == getpgrp()) return fd;
    if (kill(0, SIGTTIN) != 0) return fd;
    if (tcgetpgrp(fd) != getpgrp()) nanosleep(&kPause, nullptr);
  }
}

// The end of session a terminating signal stands for.
SessionEnded EndFor(int signo) {
  switch (signo) {
    case SIGTERM: return SessionEnded{EndReason::kTerminate, signo};
    case SIGINT: return SessionEnded{EndReason::kInterrupt, signo};
    case SIGQUIT: return SessionEnded{EndReason::kQuit, signo};
    case SIGHUP: return SessionEnded{EndReason::kHangup, signo};
    default: return SessionEnded{EndReason::kTerminate, signo};
  }
}

}  // namespace

TerminalSetup TerminalSetup::FromEnvironment() {
  TerminalSetup setup;
  if (const char* term = std::getenv("TERM")) setup.term = term;
  const char* no_color = std::getenv("NO_COLOR");
  setup.no_color = no_color != nullptr && no_color[0] != '\0';
  setup.in_gnu_screen = std::getenv("STY") != nullptr;
  setup.charset = CharsetFromEnvironment();
  return setup;
}

TerminalIo::TerminalIo(const TerminalSetup& setup)
    : in_fd_(InForeground(setup.in_fd)), out_fd_(setup.out_fd), terminal_(setup.term, setup.out_fd) {
  // The handlers come first: a signal at any later moment finds the terminal handled.
  signals_ = std::make_unique<TerminalSignals>();
  have_modes_ = tcgetattr(in_fd_, &original_modes_) == 0;
  presenter_ = std::make_unique<Presenter>(
      terminal_, PresenterSetup{out_fd_, setup.no_color, setup.in_gnu_screen, setup.charset, setup.in_gnu_screen});

  // The handlers learn how to give the terminal back as soon as it is taken, before the
  // keyboard modes change: a stop or a crash from here on does not leave it taken.
  reset_ = std::make_unique<TerminalReset>();
  reset_->bytes = presenter_->ResetBytes();
  reset_->fd = out_fd_;
  reset_->termios_fd = have_modes_ ? in_fd_ : -1;
  reset_->modes = original_modes_;
  signals_->SetReset(reset_.get());

  std::uint8_t erase = 0x7F;
  if (have_modes_) {
    if (original_modes_.c_cc[VERASE] != _POSIX_VDISABLE) erase = original_modes_.c_cc[VERASE];
    termios raw = RawModes(original_modes_);
    tcsetattr(in_fd_, TCSANOW, &raw);  // TCSANOW: keys typed ahead are kept
  }
  decoder_ = std::make_unique<KeyDecoder>(KeySequencesOf(terminal_), erase, setup.charset);
}

TerminalIo::~TerminalIo() { Restore(); }

void TerminalIo::Restore(std::string_view last_line) {
  if (restored_) return;
  restored_ = true;
  // After an ending signal the terminal may not be reading: wait for it a bounded time.
  if (EndSignalPending()) signals_->BoundWrites();
  signals_->SetReset(nullptr);
  presenter_->End(session_ended_ ? std::string_view() : last_line);
  if (have_modes_) tcsetattr(in_fd_, TCSANOW, &original_modes_);
}

// Milliseconds on the monotonic clock, the decoder's time base.
std::int64_t TerminalIo::NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void TerminalIo::Present(Screen& screen) {
  if (!restored_) presenter_->Present(screen);
}

void TerminalIo::Beep(Screen& screen) {
  if (restored_) return;
  presenter_->Present(screen);
  presenter_->Bell();
}

SessionEnded TerminalIo::Ending(SessionEnded ended) {
  session_ended_ = true;
  return ended;
}

void TerminalIo::HandleSignals(Screen& screen) {
  if (restored_) throw Ending(SessionEnded{EndReason::kHangup, 0});
  signals_->Drain();
  if (int signo = signals_->TakeEndSignal(); signo != 0) throw Ending(EndFor(signo));
  const bool continued = signals_->TakeContinued();
  if (continued && have_modes_) {
    termios raw = RawModes(original_modes_);
    tcsetattr(in_fd_, TCSANOW, &raw);
  }
  const bool resized = signals_->TakeResize();
  if (continued) {
    presenter_->Resume();
    presenter_->Present(screen);
  } else if (resized) {
    presenter_->Resize();
    presenter_->Present(screen);
  }
}

void TerminalIo::ReadInput() {
  char buffer[4096];
  const ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_->Feed(std::string_view(buffer, static_cast<std::size_t>(n)), NowMs());
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  throw Ending(SessionEnded{EndReason::kHangup, 0});  // end of input or EIO: the terminal is gone
}

std::optional<DecodedKey> TerminalIo::ReadyUnit() {
  // While the notice is shown a key would act on cells no one sees: it is refused with a
  // beep, and the screen comes back as it was with the size.
  while (!presenter_->LargeEnough() && !restored_) {
    std::optional<DecodedKey> unit = decoder_->Next(NowMs());
    if (!unit) return std::nullopt;
    if (unit->key) presenter_->Bell();
  }
  return decoder_->Next(NowMs());
}

DecodedKey TerminalIo::WaitUnit(Screen& screen) {
  for (;;) {
    HandleSignals(screen);
    if (auto unit = ReadyUnit()) return *unit;
    presenter_->Present(screen);

    int timeout = -1;  // sleep until something happens: an idle program uses no time
    if (auto deadline = decoder_->Deadline()) {
      const std::int64_t wait = *deadline - NowMs();
      timeout = wait > 0 ? static_cast<int>(wait) : 0;
    }
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {signals_->WakeFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw Ending(SessionEnded{EndReason::kHangup, 0});
    }
    if (fds[0].revents & POLLIN) {
      ReadInput();
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      throw Ending(SessionEnded{EndReason::kHangup, 0});
    }
  }
}

}  // namespace fundlark
