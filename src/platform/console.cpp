// The key wait, with the hook that runs before it, and the free-memory figure.
#include "platform/console.h"

#include <unistd.h>

namespace fundlark {

PcKey Console::WaitKey() {
  if (before_wait_) before_wait_();
  return WaitTerminalKey();
}

std::size_t Console::FreeTextBytes() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return static_cast<std::size_t>(-1);
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size);
}

}  // namespace fundlark
