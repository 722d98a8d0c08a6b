// The rescue copy a crash handler writes: the worksheet file's bytes and the rescue names,
// kept current by the program after every change in two slots behind an atomic index, so
// that a handler interrupting an update always reads a whole slot.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"

namespace fundlark {

// The highest number a rescue file name takes ("Home-rescue9999.txt").
inline constexpr int kMaxRescueNumber = 9999;

// The rescue name for a number: stem + ("" for 1, else the number) + extension, into out
// with a closing zero byte; false when it does not fit. Async-signal-safe.
bool FormatRescueName(char* out, std::size_t capacity, std::string_view stem, int number,
                      std::string_view extension);

class CrashRescue {
 public:
  // Makes this the copy the crash handler writes, until destruction; the handler's message
  // names the file in charset, the locale's.
  explicit CrashRescue(Charset charset = Charset::kAscii);
  ~CrashRescue();
  CrashRescue(const CrashRescue&) = delete;
  CrashRescue& operator=(const CrashRescue&) = delete;

  // Keeps bytes to be written, should the program crash, to the first free name among
  // stem + ("" or a number from 2) + extension, for each stem in turn; and, when given, the
  // companion bytes to a new file beside it of the same name with the companion extension
  // (the import journal beside the rescued worksheet).
  void Keep(std::string_view bytes, const std::vector<std::string>& stems,
            std::string_view extension, std::string_view companion = {},
            std::string_view companion_extension = {});
  // Nothing needs keeping (the work is saved).
  void Clear();

  // From a signal handler: writes the kept bytes to a new file (never an existing name or
  // link) and puts its name in written; false when nothing was kept or no file could be
  // written. Only async-signal-safe calls.
  bool WriteFromHandler(char* written, std::size_t capacity) const;
  Charset charset() const { return charset_; }

 private:
  struct Slot {
    std::string bytes;
    std::vector<std::string> stems;
    std::string extension;
    std::string companion;
    std::string companion_extension;
  };
  static void WriteCompanion(const Slot& slot, const char* path);
  Slot slots_[2];
  std::atomic<int> current_{-1};  // the slot to write, -1 for nothing to keep
  Charset charset_;
};

// The copy the crash handler writes, or null.
const CrashRescue* CurrentCrashRescue();

}  // namespace fundlark
