// A console for headless tests: keys come from a script, beeps and presented frames are
// counted, the date is fixed. When the script runs out the session ends (SessionEnded with
// kScriptEnd), so a test can never hang waiting for a key.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/console.h"

namespace fundlark {

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(VideoMemory& video) : Console(video) {}

  void AddKey(PcKey key) { script_.push_back(key); }
  void AddKeys(const std::vector<PcKey>& keys);
  void AddText(const std::string& text);  // each byte as an ordinary key
  std::size_t KeysLeft() const { return script_.size() - next_; }

  void Present() override { ++frames_; }
  void Beep() override { ++beeps_; }
  std::string TodayText() override { return today_; }
  std::size_t FreeTextBytes() override { return free_text_bytes_; }

  int beeps() const { return beeps_; }
  int frames() const { return frames_; }
  void set_today(std::string today) { today_ = std::move(today); }
  void set_free_text_bytes(std::size_t bytes) { free_text_bytes_ = bytes; }

 protected:
  PcKey WaitTerminalKey() override;

 private:
  std::vector<PcKey> script_;
  std::size_t next_ = 0;
  int beeps_ = 0;
  int frames_ = 0;
  std::string today_ = "03-15-2026";
  std::size_t free_text_bytes_ = 1 << 20;
};

}  // namespace fundlark
