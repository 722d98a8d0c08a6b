// The type-ahead queue.
#include "platform/key_queue.h"

namespace fundlark {

// Keys leave from the front of one deque, so a batch inserted there as a block keeps its order:
// pushing {a, b} onto pending c pops a, b, c.
void KeyQueue::PushFront(const std::vector<PcKey>& keys) {
  keys_.insert(keys_.begin(), keys.begin(), keys.end());
}

void KeyQueue::PushBack(PcKey key) { keys_.push_back(key); }

std::optional<PcKey> KeyQueue::Pop() {
  if (keys_.empty()) return std::nullopt;
  PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace fundlark
