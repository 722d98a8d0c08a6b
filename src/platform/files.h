// File services in one directory: existence test, whole-file read and atomic replacement.
// Names are matched without regard to letter case, as the worksheet's file names expect.
#pragma once

#include <optional>
#include <string>

namespace fundlark {

struct WriteResult {
  bool ok = true;
  std::string error;  // why it failed, in words for the user ("Permission denied")
  bool taken = false;  // CreateNew: something already has the name
};

class Files {
 public:
  virtual ~Files() = default;
  // True when a regular file matches the name (case-insensitive, * and ? allowed);
  // directories never match; an empty or over-long name, or any failure, gives false.
  virtual bool Exists(const std::string& pattern) = 0;
  // The file's bytes, found by its case-insensitive name (an exact match first);
  // nothing when it cannot be opened.
  virtual std::optional<std::string> ReadAll(const std::string& name) = 0;
  // Replaces the file as a whole or not at all: an existing file of the same name in any
  // letter case is the one replaced, keeping its name and permissions.
  // A symbolic link is written through only where the system would follow it in a shared
  // directory (see DirectoryFiles); the replacement keeps the file's owner, group, mode
  // and extended attributes, or the file is rewritten in place.
  virtual WriteResult WriteAtomic(const std::string& name, const std::string& bytes) = 0;
  // Creates a new file of exactly this name, readable by the user only, whole or not at
  // all; never replaces or follows anything there (taken is set instead). This default
  // suits services without links or races.
  virtual WriteResult CreateNew(const std::string& name, const std::string& bytes) {
    if (Exists(name)) return {false, "File exists", true};
    return WriteAtomic(name, bytes);
  }
};

// The real file system, relative to a directory (the current one by default).
class DirectoryFiles : public Files {
 public:
  explicit DirectoryFiles(std::string directory = ".") : directory_(std::move(directory)) {}
  bool Exists(const std::string& pattern) override;
  std::optional<std::string> ReadAll(const std::string& name) override;
  WriteResult WriteAtomic(const std::string& name, const std::string& bytes) override;
  WriteResult CreateNew(const std::string& name, const std::string& bytes) override;
  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
};

}  // namespace fundlark
