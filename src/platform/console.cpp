// Key reads through the type-ahead queue.
#include "platform/console.h"

namespace fundlark {

PcKey Console::WaitKey() {
  if (auto key = type_ahead_.Pop()) return *key;
  if (before_wait_) before_wait_();
  return WaitTerminalKey();
}

std::optional<PcKey> Console::PollKey() {
  if (auto key = type_ahead_.Pop()) return key;
  return PollTerminalKey();
}

}  // namespace fundlark
