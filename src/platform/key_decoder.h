// Turns the bytes a terminal sends into PC keys (ASCII byte and scan code). Pure: bytes are
// fed with the time they arrived, and the caller asks when held bytes (a lone Esc, a
// sequence cut short) must be settled, so timing is tested without a clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/pc_key.h"
#include "platform/terminfo_probe.h"

namespace fundlark {

// How long an Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr std::int64_t kEscDelayMs = 40;

// The longest escape sequence kept whole; anything longer is garbage and is dropped.
constexpr std::size_t kMaxSequenceBytes = 32;

// A key sequence the terminal's description names, and the key it stands for.
struct KeySequence {
  std::string bytes;
  PcKey key;
};

// A terminfo string capability and the key it describes.
struct KeyCapability {
  const char* name;
  PcKey key;
};

// The terminfo key capabilities the decoder takes sequences from.
const std::vector<KeyCapability>& TerminfoKeyCapabilities();

// The key sequences the terminal description names, for the decoder to try first.
std::vector<KeySequence> KeySequencesOf(const TerminalDescription& terminal);

// One decoded unit of input: the key, or nothing when the bytes mean no key here (an
// unknown sequence, an Alt key without a meaning, a character code page 437 lacks).
struct DecodedKey {
  std::optional<PcKey> key;
  std::string bytes;
};

class KeyDecoder {
 public:
  // terminal_keys: sequences from the terminal's description, tried before the built-in
  // tables. erase: the terminal's erase character, which is Backspace as well. charset: the
  // locale's, in which typed characters arrive.
  explicit KeyDecoder(std::vector<KeySequence> terminal_keys = {}, std::uint8_t erase = 0x7F,
                      Charset charset = Charset::kUtf8);

  // Adds bytes that arrived at now_ms.
  void Feed(std::string_view bytes, std::int64_t now_ms);
  // The next decoded unit, if the held bytes make one by now_ms.
  std::optional<DecodedKey> Next(std::int64_t now_ms);
  // When bytes held back waiting for more are settled, if any are held.
  std::optional<std::int64_t> Deadline() const;

 private:
  struct Parse;
  Parse ParseAt(std::string_view bytes) const;
  // Bytes starting with Esc, by the built-in rules alone.
  Parse ParseEscape(std::string_view bytes) const;
  Parse ParseAfterTimeout(std::string_view bytes) const;
  // The longest terminal sequence the bytes begin with; notes whether the bytes are also
  // the start of a longer one.
  const KeySequence* LongestTerminalMatch(std::string_view bytes, bool* prefix_of_longer) const;

  std::vector<KeySequence> terminal_keys_;
  std::uint8_t erase_;
  Charset charset_;
  std::string buffer_;
  std::int64_t last_feed_ms_ = 0;
};

// The key's name for the key test: "F1", "Ctrl-F6", "Alt-=", "Shift-Tab", "Enter",
// "Ctrl-A", "a", or the code page 437 glyph for bytes 80h-FFh.
std::string PcKeyName(PcKey key);

}  // namespace fundlark
