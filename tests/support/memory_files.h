// Files held in memory for tests, fuzz targets and benchmarks, keeping the contract of the
// file services (platform/files.h): NameMatches for the existence test; a name finds its
// exact spelling, else the smallest spelling in byte order in another ASCII letter case, for
// reads and for the file a write replaces; with injected failures and a record of the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/files.h"

namespace fundlark::test {

class MemoryFiles : public Files {
 public:
  bool Exists(const std::string& pattern) override {
    asked.push_back(pattern);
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
  FileRead ReadFile(const std::string& name, std::size_t max_bytes) override {
    FileRead read;
    const auto it = Find(name);
    if (it == files_.end()) return read;
    read.name = it->first;
    if (Listed(unreadable, name)) {
      read.state = FileRead::State::kUnreadable;
      read.error = "Permission denied";
    } else if (it->second.size() > max_bytes) {
      read.state = FileRead::State::kTooLarge;
      read.stamp = StampOf(it->first);
    } else {
      read.state = FileRead::State::kRead;
      read.bytes = it->second;
      read.stamp = StampOf(it->first);
    }
    return read;
  }
  // The replacement compares the file with the expected stamp when it is swapped in, after
  // before_swap has run: where a test plays another program writing at that moment.
  WriteResult ReplaceFile(const std::string& name, const std::string& bytes,
                          const std::optional<FileStamp>& expected) override {
    written.push_back(name);
    if (Listed(failing, name)) return WriteFailure(failure);
    if (before_swap) before_swap(name);
    auto it = Find(name);
    const std::string kept = it == files_.end() ? name : it->first;
    if (expected && it != files_.end() && StampOf(kept) != *expected) {
      WriteResult changed = WriteFailure("changed by another program");
      changed.changed = true;
      changed.file = kept;
      changed.stamp = StampOf(kept);
      return changed;
    }
    files_[kept] = bytes;
    versions_[kept] = ++clock_;
    WriteResult result;
    result.file = kept;
    result.stamp = StampOf(kept);
    return result;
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
    look.stamp = StampOf(it->first);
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
  std::function<void(const std::string&)> before_swap;  // runs inside every replacement

 private:
  static bool SameName(const std::string& a, const std::string& b) { return SameIgnoringAsciiCase(a, b); }
  static bool Listed(const std::set<std::string>& names, const std::string& name) {
    for (const std::string& listed : names) {
      if (SameName(listed, name)) return true;
    }
    return false;
  }
  FileStamp StampOf(const std::string& exact) {
    return {0, 0, files_[exact].size(), versions_[exact]};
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
