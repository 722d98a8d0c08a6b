// Counts the bytes a program writes to a pseudo-terminal, read on its master side, for the
// benchmarks that print bytes per frame.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

namespace fundlark::bench {

class ByteCounter {
 public:
  explicit ByteCounter(int fd) : fd_(fd), thread_([this] { Run(); }) {}
  ~ByteCounter() {
    stop_ = true;
    thread_.join();
  }
  // Bytes received since the last call, once the output has gone quiet.
  std::size_t Take() {
    std::size_t last = static_cast<std::size_t>(-1);
    while (count_.load() != last) {
      last = count_.load();
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return count_.exchange(0);
  }

 private:
  void Run() {
    char buffer[8192];
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      count_ += static_cast<std::size_t>(n);
    }
  }
  int fd_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> count_{0};
  std::thread thread_;
};

}  // namespace fundlark::bench
