// The type-ahead queue in front of the terminal's keyboard: keys put here are read before
// anything the terminal sends.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/pc_key.h"

namespace fundlark {

class KeyQueue {
 public:
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }
  // Puts keys in front of those still pending, in their order; nothing pending is lost.
  void PushFront(const std::vector<PcKey>& keys);
  void PushBack(PcKey key);
  std::optional<PcKey> Pop();
  void Clear() { keys_.clear(); }

 private:
  std::deque<PcKey> keys_;
};

}  // namespace fundlark
