// A console for headless tests: keys come from a script, beeps and presented frames are
// counted (a frame takes the screen's scrolls, as the terminal's does), the date is fixed. When the script runs out the session ends (SessionEnded with
// kScriptEnd), so a test can never hang waiting for a key.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/console.h"

namespace fundlark {

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(Screen& screen) : Console(screen) {}

  void AddKey(PcKey key) { script_.push_back(key); }
  void AddKeys(const std::vector<PcKey>& keys);
  void AddText(const std::string& text);  // each byte as an ordinary key
  std::size_t KeysLeft() const { return script_.size() - next_; }

  void Present() override;
  void Beep() override { ++beeps_; }
  std::string TodayText() override { return today_; }

  int beeps() const { return beeps_; }
  int frames() const { return frames_; }
  void set_today(std::string today) { today_ = std::move(today); }

 protected:
  PcKey WaitTerminalKey() override;

 private:
  std::vector<PcKey> script_;
  std::size_t next_ = 0;
  int beeps_ = 0;
  int frames_ = 0;
  std::string today_ = "03-15-2026";
};

}  // namespace fundlark
