// File services in one directory: existence test, whole-file read and atomic replacement.
// One rule finds the file a name stands for, in every use: the file of exactly that name
// when there is one, else the smallest name in byte order that differs from it only in the
// case of ASCII letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_names.h"

namespace fundlark {

// A file's identity and last change as the file system reports them: a write by another
// program changes at least one of them (a replacement the inode, an edit the time or size).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

struct WriteResult {
  bool ok = true;
  std::string error;  // why it failed, in words for the user ("Permission denied")
  bool taken = false;  // CreateNew: something already has the name
  // ReplaceFile with an expected stamp: the file under the name is another than that one, so
  // nothing was replaced; file and stamp say what is there.
  bool changed = false;
  std::string file;  // written or changed: the name as spelt on disk, its directory as given
  FileStamp stamp;   // written: the file as written, taken from the file itself
};

// A write that failed, and why.
inline WriteResult WriteFailure(std::string error, bool taken = false) {
  WriteResult result;
  result.ok = false;
  result.error = std::move(error);
  result.taken = taken;
  return result;
}

// A whole file read, or why not.
struct FileRead {
  enum class State { kMissing, kRead, kUnreadable, kTooLarge };
  State state = State::kMissing;
  std::string name;   // all but missing: the name as spelt on disk, its directory as given
  std::string bytes;  // read: the content
  std::string error;  // unreadable: why, in words for the user ("Permission denied")
  FileStamp stamp;    // read or too large: the file as it was when reading began, from the
                      // file itself (its size the one refused)
};

// What a name finds on disk, without reading the file.
struct FileLook {
  enum class State { kMissing, kFound, kUnreadable };
  State state = State::kMissing;
  std::string name;   // found or unreadable: the name as spelt on disk, its directory as given
  std::string error;  // unreadable: why, in words for the user ("Permission denied")
  FileStamp stamp;    // found: the file as it is now
};

// True when a file name matches the pattern: * stands for any run of bytes, ? for any one
// byte, ASCII letters match in either case, and every other byte only itself.
bool NameMatches(std::string_view pattern, std::string_view name);

class Files {
 public:
  virtual ~Files() = default;
  // True when a regular file matches the name (as NameMatches: case-insensitive, * and ?);
  // directories never match; an empty or over-long name, or any failure, gives false.
  virtual bool Exists(const std::string& pattern) = 0;
  // The regular files the pattern matches (as Exists), spelt as on disk, after the pattern's
  // directory part as given, in byte order; none on any failure. For completing a typed name.
  virtual std::vector<std::string> Matching(const std::string& pattern) = 0;
  // The file the name rule finds, read whole; a file of more than max_bytes is not read
  // (kTooLarge), nor one that cannot be opened (kUnreadable).
  virtual FileRead ReadFile(const std::string& name, std::size_t max_bytes) = 0;
  // The bytes of the file the name rule finds, of any size; nothing when it cannot be read.
  std::optional<std::string> ReadAll(const std::string& name) {
    FileRead read = ReadFile(name, std::numeric_limits<std::size_t>::max());
    if (read.state != FileRead::State::kRead) return std::nullopt;
    return std::move(read.bytes);
  }
  // Replaces the file as a whole or not at all: the file the name rule finds is replaced
  // under its own name, keeping its permissions; only when there is none is a file made
  // under the name as given, so a save never makes a second spelling of a name.
  // A symbolic link, in any part of the name, is followed only where the system would follow
  // it in a shared directory, and another user's file there is never written (see
  // DirectoryFiles); the replacement keeps the file's owner, group, mode and extended
  // attributes, or the file is rewritten in place.
  // With an expected stamp the replacement takes place only if the file under the name is
  // still that one when it is swapped in (or there is none): else nothing is replaced and
  // the result says changed.
  virtual WriteResult ReplaceFile(const std::string& name, const std::string& bytes,
                                  const std::optional<FileStamp>& expected) = 0;
  // Replaces whatever file the name finds.
  WriteResult WriteAtomic(const std::string& name, const std::string& bytes) {
    return ReplaceFile(name, bytes, std::nullopt);
  }
  // The regular file the name finds, by the same rule as ReadAll: missing, found (with its
  // spelling on disk and stamp), or there but not readable by this user; a directory that
  // cannot be listed makes a file it holds unreadable, since its other spellings are hidden.
  virtual FileLook Look(const std::string& name) = 0;
  // Creates a new file of exactly this name, readable by the user only, whole or not at
  // all; never replaces or follows anything there (taken is set instead). This default
  // suits services without links or races.
  virtual WriteResult CreateNew(const std::string& name, const std::string& bytes) {
    if (Exists(name)) return WriteFailure("File exists", true);
    return WriteAtomic(name, bytes);
  }

  // The file name for a name typed on the screen (code page 437 bytes); names kept in code
  // page 437 are the typed bytes.
  virtual std::string NameFromScreen(const std::string& typed) { return typed; }
  // A file name in the screen's code page 437, for showing it.
  virtual std::string NameForScreen(const std::string& name) { return name; }
};

// The real file system, relative to a directory (the current one by default), its names
// spelled in the character set given (see FileNameFromCp437). A name also finds a file whose
// name is the same in code page 437 bytes, as typed names were kept before they followed
// the locale.
//
// In a sticky, world-writable directory (/tmp) the kernel's rules for other users' entries
// hold for every part of a name: a symbolic link there is followed only when it is the
// user's own or the directory owner's, and an existing regular file there owned by someone
// else (not the directory's owner) is never written, in place or by replacement.
//
// A replacement is a temporary file beside the target, synced, then swapped in: with an
// expected stamp, by exchanging the two names (renameat2 RENAME_EXCHANGE) and checking the
// file that came out against the stamp, exchanging back when another program changed it in
// the meantime; where the file system cannot exchange, by checking just before the rename.
class DirectoryFiles : public Files {
 public:
  explicit DirectoryFiles(std::string directory = ".", Charset charset = Charset::kAscii)
      : directory_(std::move(directory)), charset_(charset) {}
  bool Exists(const std::string& pattern) override;
  std::vector<std::string> Matching(const std::string& pattern) override;
  FileRead ReadFile(const std::string& name, std::size_t max_bytes) override;
  WriteResult ReplaceFile(const std::string& name, const std::string& bytes,
                          const std::optional<FileStamp>& expected) override;
  FileLook Look(const std::string& name) override;
  WriteResult CreateNew(const std::string& name, const std::string& bytes) override;
  std::string NameFromScreen(const std::string& typed) override;
  std::string NameForScreen(const std::string& name) override;
  const std::string& directory() const { return directory_; }

 protected:
  // Called when the new content is on disk beside the file and about to be swapped in:
  // where a test plays the other program that writes the file at that moment.
  virtual void BeforeSwap(const std::string& /*target*/) {}

 private:
  std::string directory_;
  Charset charset_;
};

}  // namespace fundlark
