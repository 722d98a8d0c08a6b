// Files held in memory for the fuzz targets: names match without regard to letter case,
// with * and ? in the existence test, and every write succeeds.
#pragma once

#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "platform/files.h"

namespace fundlark {

class MemoryFiles : public Files {
 public:
  // True when the name matches the pattern, * any run of characters, ? any one.
  static bool Matches(const std::string& pattern, const std::string& name) {
    std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
      if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
        ++p;
        ++n;
      } else if (p < pattern.size() && pattern[p] == '*') {
        star = p++;
        resume = n;
      } else if (star != std::string::npos) {
        p = star + 1;
        n = ++resume;
      } else {
        return false;
      }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
  }

  bool Exists(const std::string& pattern) override {
    if (pattern.empty()) return false;
    for (const auto& [name, bytes] : files_) {
      if (Matches(pattern, name)) return true;
    }
    return false;
  }
  std::optional<std::string> ReadAll(const std::string& name) override {
    const auto it = files_.find(Key(name));
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  WriteResult WriteAtomic(const std::string& name, const std::string& bytes) override {
    files_[Key(name)] = bytes;
    return {};
  }

  void Put(const std::string& name, std::string bytes) { files_[Key(name)] = std::move(bytes); }
  const std::map<std::string, std::string>& All() const { return files_; }

 private:
  static char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
  static std::string Key(std::string name) {
    for (char& c : name) c = Lower(c);
    return name;
  }

  std::map<std::string, std::string> files_;
};

}  // namespace fundlark
