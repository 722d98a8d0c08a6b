// The scripted test console.
#include "platform/scripted_console.h"

namespace fundlark {

void ScriptedConsole::AddKeys(const std::vector<PcKey>& keys) {
  script_.insert(script_.end(), keys.begin(), keys.end());
}

void ScriptedConsole::AddText(const std::string& text) {
  for (unsigned char c : text) script_.push_back(AsciiKey(c));
}

void ScriptedConsole::Present() {
  ++frames_;
  // The moves are dropped, since nothing is drawn here; the next frame's list starts empty.
  screen().TakeScrolls();
}

PcKey ScriptedConsole::WaitTerminalKey() {
  // Comes before the end check, so waiting past three scripted keys counts four frames, the last
  // just before the throw.
  Present();
  if (next_ >= script_.size()) throw SessionEnded{EndReason::kScriptEnd, 0};
  return script_[next_++];
}

}  // namespace fundlark
