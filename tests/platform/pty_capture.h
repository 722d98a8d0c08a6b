// A pseudo-terminal for the platform tests: the program side's descriptor, the size, and
// everything written to it collected by a reader thread.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/presenter.h"

namespace fundlark {

// A pseudo-terminal whose output side is collected by a reader thread.
class PtyCapture {
 public:
  PtyCapture(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    reader_ = std::thread([this] { ReadLoop(); });
  }
  ~PtyCapture() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  bool ok() const { return slave_ >= 0; }
  // Bytes as the terminal sends them for typed keys.
  void Type(std::string_view bytes) { (void)!write(master_, bytes.data(), bytes.size()); }
  // The program's side, for its input and output.
  int OutFd() const { return slave_; }
  PresenterSetup Setup(bool no_color = false, bool no_alternate_screen = false) const {
    return PresenterSetup{OutFd(), no_color, no_alternate_screen};
  }
  void Resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // What the terminal received since the last call, once the output has gone quiet: nothing
  // new for a while, nothing left unread in the pseudo-terminal and nothing in the reader's
  // hands, so a reader kept off the processor cannot make written bytes look unsent.
  std::string Take() {
    std::size_t last = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::lock_guard<std::mutex> lock(mutex_);
      int unread = 0;
      if (ioctl(master_, FIONREAD, &unread) != 0) unread = 0;
      if (received_.size() == last && unread == 0 && !reading_) break;
      last = received_.size();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    out.swap(received_);
    return out;
  }

 private:
  void ReadLoop() {
    char buffer[4096];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 10) <= 0) continue;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        reading_ = true;
      }
      ssize_t n = read(master_, buffer, sizeof buffer);
      std::lock_guard<std::mutex> lock(mutex_);
      reading_ = false;
      if (n <= 0) break;
      received_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
  bool reading_ = false;  // between taking bytes from the pseudo-terminal and keeping them
};

// Whether needle occurs in haystack.
inline bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

}  // namespace fundlark
