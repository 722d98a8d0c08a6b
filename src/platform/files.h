// File services in one directory: existence test, whole-file read and atomic replacement.
// Names are matched without regard to letter case, as the worksheet's file names expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fundlark {

struct WriteResult {
  bool ok = true;
  std::string error;  // why it failed, in words for the user ("Permission denied")
};

// A file's identity and last change as the file system reports them: a write by another
// program changes at least one of them (a replacement the inode, an edit the time or size).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// What a name finds on disk, without reading the file.
struct FileLook {
  enum class State { kMissing, kFound, kUnreadable };
  State state = State::kMissing;
  std::string name;   // found or unreadable: the name as spelt on disk, its directory as given
  std::string error;  // unreadable: why, in words for the user ("Permission denied")
  FileStamp stamp;    // found: the file as it is now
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
  virtual WriteResult WriteAtomic(const std::string& name, const std::string& bytes) = 0;
  // The regular file the name finds, by the same rule as ReadAll: missing, found (with its
  // spelling on disk and stamp), or there but not readable by this user; a directory that
  // cannot be listed makes a file it holds unreadable, since its other spellings are hidden.
  virtual FileLook Look(const std::string& name) = 0;
};

// The real file system, relative to a directory (the current one by default).
class DirectoryFiles : public Files {
 public:
  explicit DirectoryFiles(std::string directory = ".") : directory_(std::move(directory)) {}
  bool Exists(const std::string& pattern) override;
  std::optional<std::string> ReadAll(const std::string& name) override;
  WriteResult WriteAtomic(const std::string& name, const std::string& bytes) override;
  FileLook Look(const std::string& name) override;
  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
};

}  // namespace fundlark
