// Files held in memory for tests, fuzz targets and benchmarks, keeping the contract of the
// file services (platform/files.h): NameMatches for the existence test; a name finds its
// exact spelling, else the smallest spelling in byte order in another ASCII letter case, for
// reads and for the file a write replaces; with injected failures and a record of the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/files.h"

namespace fundlark::test {

class MemoryFiles : public Files {
 public:
  bool Exists(const std::string& pattern) override {
    asked.push_back(pattern);
    if (throw_on_exists) throw std::runtime_error("device not ready");
    if (pattern.empty()) return false;
    for (const auto& [name, bytes] : files_) {
      if (NameMatches(pattern, name)) return true;
    }
    return false;
  }
  std::vector<std::string> Matching(const std::string& pattern) override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) {
      if (!pattern.empty() && NameMatches(pattern, name)) names.push_back(name);
    }
    return names;
  }
  std::optional<std::string> ReadAll(const std::string& name) override {
    const auto it = Find(name);
    if (it == files_.end() || Listed(unreadable, name)) return std::nullopt;
    return it->second;
  }
  WriteResult WriteAtomic(const std::string& name, const std::string& bytes) override {
    written.push_back(name);
    if (Listed(failing, name)) return {false, failure};
    const auto it = Find(name);
    const std::string kept = it == files_.end() ? name : it->first;
    files_[kept] = bytes;
    versions_[kept] = ++clock_;
    return {};
  }

  // Found files have a stamp that changes with every write or Put, as a file's time does.
  FileLook Look(const std::string& name) override {
    FileLook look;
    const auto it = Find(name);
    if (it == files_.end()) return look;
    look.name = it->first;
    if (Listed(unreadable, name)) {
      look.state = FileLook::State::kUnreadable;
      look.error = "Permission denied";
      return look;
    }
    look.state = FileLook::State::kFound;
    look.stamp = {0, 0, it->second.size(), versions_[it->first]};
    return look;
  }

  // Places a file under its exact name, as a test's starting state or another program's
  // write.
  void Put(const std::string& name, std::string bytes) {
    files_[name] = std::move(bytes);
    versions_[name] = ++clock_;
  }
  // The bytes of a file under its exact name, or nothing.
  std::optional<std::string> Get(const std::string& name) const {
    const auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  // The names held, in byte order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
  }
  const std::map<std::string, std::string>& All() const { return files_; }

  std::vector<std::string> asked;    // every existence test, in order
  std::vector<std::string> written;  // every write asked for, in order
  std::set<std::string> failing;     // names (any letter case) whose writes fail
  std::set<std::string> unreadable;  // names (any letter case) that cannot be opened
  std::string failure = "Permission denied";  // the reason a failing write gives
  bool throw_on_exists = false;      // the existence test fails as a device would

 private:
  static bool SameName(const std::string& a, const std::string& b) { return SameIgnoringAsciiCase(a, b); }
  static bool Listed(const std::set<std::string>& names, const std::string& name) {
    for (const std::string& listed : names) {
      if (SameName(listed, name)) return true;
    }
    return false;
  }
  // The file under the exact name, else the first (in byte order) in another letter case.
  std::map<std::string, std::string>::iterator Find(const std::string& name) {
    const auto exact = files_.find(name);
    if (exact != files_.end()) return exact;
    for (auto it = files_.begin(); it != files_.end(); ++it) {
      if (SameName(it->first, name)) return it;
    }
    return files_.end();
  }

  std::map<std::string, std::string> files_;
  std::map<std::string, std::int64_t> versions_;  // when each file was last changed
  std::int64_t clock_ = 0;
};

}  // namespace fundlark::test
