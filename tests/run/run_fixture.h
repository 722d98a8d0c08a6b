// Doubles for the run's tests: files in memory (names in any letter case, writes recorded
// in order, chosen names made to fail) and a whole session on a scripted console.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/scripted_console.h"
#include "platform/video_memory.h"
#include "run/session.h"

namespace fundlark::test {

class MemoryFiles : public Files {
 public:
  bool Exists(const std::string& name) override { return Find(name) != files_.end(); }
  std::optional<std::string> ReadAll(const std::string& name) override {
    auto it = Find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  WriteResult WriteAtomic(const std::string& name, const std::string& bytes) override {
    written.push_back(name);
    if (failing.count(name)) return {false, "Permission denied"};
    auto it = Find(name);
    files_[it == files_.end() ? name : it->first] = bytes;
    return {};
  }

  void Put(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
  // The bytes of a file under its exact name, or nothing.
  std::optional<std::string> Get(const std::string& name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
  }

  std::vector<std::string> written;  // every write asked for, in order
  std::set<std::string> failing;     // names whose writes fail

 private:
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  std::map<std::string, std::string>::iterator Find(const std::string& name) {
    for (auto it = files_.begin(); it != files_.end(); ++it)
      if (Lower(it->first) == Lower(name)) return it;
    return files_.end();
  }
  std::map<std::string, std::string> files_;
};

// A scripted console that keeps the prompt row as it was at every key wait.
class PromptRowConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  void Present() override {
    ScriptedConsole::Present();
    std::string row;
    for (int col = 0; col < kScreenCols; ++col)
      row.push_back(static_cast<char>(Video().CellAt(kScreenRows - 1, col)->ch));
    prompt_rows.push_back(row);
  }
  // Whether the prompt row began with the text at some key wait.
  bool Showed(const std::string& text) const {
    for (const std::string& row : prompt_rows)
      if (row.rfind(text, 0) == 0) return true;
    return false;
  }
  std::vector<std::string> prompt_rows;
};

// A session on an in-memory screen with scripted keys.
struct SessionFixture {
  explicit SessionFixture(std::string command_tail = "") : s(platform, std::move(command_tail)) {}

  VideoMemory video;
  PromptRowConsole console{video};
  MemoryFiles files;
  Platform platform{video, console, files};
  Session s;

  // A screen row's characters, 1-based.
  std::string RowText(int row) const {
    std::string text;
    for (int col = 0; col < kScreenCols; ++col)
      text.push_back(static_cast<char>(video.CellAt(row - 1, col)->ch));
    return text;
  }
};

// Text keys followed by Enter.
inline std::vector<PcKey> Typed(const std::string& text) {
  std::vector<PcKey> keys;
  for (unsigned char c : text) keys.push_back(AsciiKey(c));
  keys.push_back(AsciiKey(kAsciiEnter));
  return keys;
}

}  // namespace fundlark::test
