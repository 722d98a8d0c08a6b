// The key wait, with the hook that runs before it.
#include "platform/console.h"

namespace fundlark {

PcKey Console::WaitKey() {
  if (before_wait_) before_wait_();
  return WaitTerminalKey();
}

}  // namespace fundlark
