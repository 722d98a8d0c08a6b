// Keys out of a key decoder for its tests: the units that mean no key are skipped, as the
// console's wait skips them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key_decoder.h"

namespace fundlark {

// The next key the held bytes make by now_ms, if any.
inline std::optional<PcKey> NextKey(KeyDecoder& decoder, std::int64_t now_ms) {
  while (auto unit = decoder.Next(now_ms)) {
    if (unit->key) return unit->key;
  }
  return std::nullopt;
}

// Whether the decoder still holds bytes back, waiting for more.
inline bool Holding(const KeyDecoder& decoder) { return decoder.Deadline().has_value(); }

}  // namespace fundlark
