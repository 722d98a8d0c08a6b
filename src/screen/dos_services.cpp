// Key stuffing into the type-ahead queue in front of the console's keyboard.
#include "screen/dos_services.h"

#include <vector>

#include "platform/pc_key.h"

namespace fundlark {

// Turns the string into keys and queues them ahead of the pending ones.
void StuffKeys(Toolkit& tk, std::string_view keys) {
  std::vector<PcKey> stuffed;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(keys[i]);
    if (byte != 0) {
      stuffed.push_back(AsciiKey(byte));
    } else if (i + 1 < keys.size()) {
      stuffed.push_back(ExtendedKey(static_cast<std::uint8_t>(keys[++i])));
    }
    // A 0 byte with no scan code after it names no key.
  }
  // Keys typed ahead and not yet read stay queued behind the stuffed ones.
  if (!stuffed.empty()) tk.console().TypeAhead().PushFront(stuffed);
}

}  // namespace fundlark
