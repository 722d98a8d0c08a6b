// The real file services on one directory: names matched without regard to letter case,
// whole-file reads, and replacement through a synced temporary file so that a failed save
// never leaves a worksheet half written.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ascii_case.h"

namespace fundlark {

namespace {

// An open descriptor, closed when its owner goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now; errno when the close reports a failure (a delayed write error), else 0.
  int Close() {
    if (fd_ < 0) return 0;
    const int result = close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// A name split into the directory that holds it and its final component.
struct SplitName {
  std::string directory;
  std::string base;
};

// The directory and final component of a name relative to the service's directory; an
// absolute name stands on its own. The base is empty when the name ends in a slash.
SplitName Split(const std::string& root, const std::string& name) {
  std::string full = name.front() == '/' ? name : root + "/" + name;
  auto slash = full.rfind('/');
  SplitName split{full.substr(0, slash), full.substr(slash + 1)};
  if (split.directory.empty()) split.directory = "/";
  return split;
}

// The final component of a path or name (all of it when it has no slash).
std::string BaseOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Why a name cannot be used at all (an errno value), or 0.
int NameProblem(const std::string& root, const std::string& name) {
  if (name.empty()) return ENOENT;
  // A zero byte would silently cut the name short and reach another file.
  if (name.find('\0') != std::string::npos) return EINVAL;
  if (name.size() >= PATH_MAX || root.size() + 1 + name.size() >= PATH_MAX) return ENAMETOOLONG;
  std::string base = BaseOf(name);
  if (base.empty()) return EISDIR;
  if (base.size() > NAME_MAX) return ENAMETOOLONG;
  return 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entries of a directory (without "." and ".."), sorted so that the choice among
// names differing only in case is the same on every run.
std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// True when the two names differ at most in the letter case of ASCII letters.
bool SameLetters(std::string_view a, std::string_view b) { return SameIgnoringAsciiCase(a, b); }

// True when the entry answers to the name by the test given: under its own spelling, or
// under the spelling in the names' character set of its bytes read as code page 437 (a name
// typed before names followed the locale).
template <typename Test>
bool Answers(const std::string& entry, Charset charset, const Test& test) {
  return test(entry) || test(FileNameFromCp437(entry, charset));
}

// The path of the regular file the name stands for: the exact name when it is one, else
// the smallest entry in byte order (the entries come sorted) equal to it but for the case of
// ASCII letters; empty when there is none. Reads and writes both take this one, so a name
// never reaches two files.
std::string FindRegularFile(const SplitName& split, Charset charset) {
  std::string exact = split.directory + "/" + split.base;
  if (IsRegularFile(exact)) return exact;
  const auto same = [&](std::string_view spelling) { return SameLetters(spelling, split.base); };
  for (const std::string& entry : Entries(split.directory)) {
    if (!Answers(entry, charset, same)) continue;
    std::string path = split.directory + "/" + entry;
    if (IsRegularFile(path)) return path;
  }
  return "";
}

// Where a name really leads after its symbolic links, or why one may not be followed.
struct LinkTarget {
  std::string path;
  std::string refusal;  // set when a link may not be followed, in words for the user
};

// The directory part of a path ("/" for a name at the top).
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel's rule for links in shared directories: a link in a directory that is both
// sticky and world-writable is followed only by its owner, or when the directory's owner
// owns it; another user's link there could send a write into the user's own files.
bool MayFollow(const std::string& link_path, const struct stat& link) {
  struct stat dir {};
  if (stat(DirectoryOf(link_path).c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == dir.st_uid;
}

// The parts of a path between its slashes, "." and empty ones left out.
std::vector<std::string> PartsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (from <= path.size()) {
    std::size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(from, slash - from);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    from = slash + 1;
  }
  return parts;
}

// Follows the links in every part of the path, directories and the final part alike, as the
// kernel would, each under the rule above: the path it gives holds no link, so that a
// directory that is another user's link cannot send a read or write elsewhere. Walking stops
// at the first part that is not there: nothing after it can be a link yet (a link to a file
// not made yet leads to where that file would be).
LinkTarget FollowLinks(const std::string& path) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit
  std::vector<std::string> left = PartsOf(path);
  std::reverse(left.begin(), left.end());  // the next part last
  std::string at = path.front() == '/' ? "" : ".";
  int links = 0;
  while (!left.empty()) {
    std::string part = std::move(left.back());
    left.pop_back();
    const std::string here = at + "/" + part;
    at = here;
    struct stat st {};
    if (lstat(here.c_str(), &st) != 0) {
      for (auto it = left.rbegin(); it != left.rend(); ++it) at += "/" + *it;
      break;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    if (!MayFollow(here, st)) {
      return {here, part + " is a link owned by another user in a shared directory"};
    }
    if (++links > kMaxLinks) return {here, std::strerror(ELOOP)};
    std::vector<char> text(PATH_MAX + 1);
    const ssize_t n = readlink(here.c_str(), text.data(), PATH_MAX);
    if (n <= 0) return {here, std::strerror(n < 0 ? errno : ENOENT)};
    const std::string target(text.data(), static_cast<std::size_t>(n));
    std::vector<std::string> parts = PartsOf(target);
    left.insert(left.end(), parts.rbegin(), parts.rend());
    at = target.front() == '/' ? "" : here.substr(0, here.rfind('/'));
  }
  if (at.empty()) at = "/";
  return {at, ""};
}

// Opens the regular file a found path leads to, for reading: its links followed as for
// writing, and without blocking, so that something swapped in for the file (a pipe) cannot
// hang us. None open, with why in words for the user, when it cannot.
Descriptor OpenForReading(const std::string& path, struct stat& st, std::string& why) {
  const LinkTarget target = FollowLinks(path);
  if (!target.refusal.empty()) {
    why = target.refusal;
    return Descriptor();
  }
  Descriptor fd(open(target.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.ok()) {
    why = std::strerror(errno);
    return fd;
  }
  const bool stated = fstat(fd.get(), &st) == 0;
  const int stat_error = errno;
  if (stated && S_ISREG(st.st_mode)) return fd;
  why = stated ? std::strerror(EINVAL) : std::strerror(stat_error);
  return Descriptor();
}

// The permissions a new file gets: read and write for all, less the process's umask.
mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Why an existing file may not be replaced (an errno value), or 0: the user cannot write it
// (a read-only file system is named as such, so the user is not sent to change the file's
// permissions in vain), or it carries the owner's read-only mark (which also guards a file
// from a user whom the permission bits do not stop).
int WriteRefusal(const std::string& path, const struct stat& st) {
  if (access(path.c_str(), W_OK) != 0) return errno;
  return (st.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
}

// Writes every byte, going on after short writes and interruptions; errno on failure.
int WriteAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

WriteResult Failure(int error) { return WriteFailure(std::strerror(error)); }

// Reads the whole file from its start; errno on failure.
int ReadFromStart(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// Writes the bytes as the whole content of an open file, synced; errno on failure.
int OverwriteAll(int fd, const std::string& bytes) {
  if (lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (int error = WriteAll(fd, bytes)) return error;
  if (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return errno;
  return fsync(fd) != 0 ? errno : 0;
}

// The names of a file's extended attributes.
std::vector<std::string> AttributeNames(int fd) {
  std::vector<std::string> names;
  const ssize_t size = flistxattr(fd, nullptr, 0);
  if (size <= 0) return names;
  std::vector<char> list(static_cast<std::size_t>(size));
  const ssize_t got = flistxattr(fd, list.data(), list.size());
  for (ssize_t at = 0; at < got; at += static_cast<ssize_t>(std::strlen(list.data() + at)) + 1) {
    names.emplace_back(list.data() + at);
  }
  return names;
}

// One extended attribute's value, or nothing when the file has none of that name.
std::optional<std::string> AttributeValue(int fd, const std::string& name) {
  const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
  if (size < 0) return std::nullopt;
  std::string value(static_cast<std::size_t>(size), '\0');
  const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
  if (got < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(got));
  return value;
}

// Gives the replacement the original's extended attributes, its access list among them,
// and none it does not have (a directory's default list would otherwise widen access);
// false when one cannot be set as it was.
bool CopyAttributes(int from, int to) {
  const std::vector<std::string> wanted = AttributeNames(from);
  for (const std::string& name : AttributeNames(to)) {
    if (std::find(wanted.begin(), wanted.end(), name) != wanted.end()) continue;
    if (fremovexattr(to, name.c_str()) != 0) return false;
  }
  for (const std::string& name : wanted) {
    const std::optional<std::string> value = AttributeValue(from, name);
    if (!value) return false;
    if (AttributeValue(to, name) == value) continue;
    if (fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

// Makes the new file's owner, group, mode and extended attributes the original's; false
// when the user may not (another owner's file saved by a member of its group).
bool KeepAccess(int original, int replacement, const struct stat& st) {
  struct stat now {};
  if (fstat(replacement, &now) != 0) return false;
  if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) &&
      fchown(replacement, st.st_uid, st.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner clears the set-id bits.
  if (fchmod(replacement, st.st_mode & 07777) != 0) return false;
  return CopyAttributes(original, replacement);
}

// A file this program made under a name of its own (a hidden temporary file, or a new file
// while it is written): closed and removed when its owner goes, unless Keep was called
// because the name now holds what must stay.
class OwnedFile {
 public:
  OwnedFile(Descriptor fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
  OwnedFile(OwnedFile&&) = default;
  ~OwnedFile() {
    fd_.Close();
    if (!kept_ && !path_.empty()) unlink(path_.c_str());
  }
  // A hidden temporary file beside path, its name within the name limit however long the
  // file's own name is; not ok() with errno set on failure.
  static OwnedFile Beside(const std::string& path) {
    std::string temp = DirectoryOf(path) + "/." + BaseOf(path).substr(0, NAME_MAX - 16) + ".XXXXXX";
    Descriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.ok()) temp.clear();
    return OwnedFile(std::move(fd), std::move(temp));
  }
  bool ok() const { return !path_.empty(); }
  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  int Close() { return fd_.Close(); }
  void Keep() { kept_ = true; }

 private:
  Descriptor fd_;
  std::string path_;
  bool kept_ = false;
};

// Writes every byte and syncs; errno on failure.
int WriteSynced(int fd, const std::string& bytes) {
  if (int error = WriteAll(fd, bytes)) return error;
  return fsync(fd) != 0 ? errno : 0;
}

// Syncs the directory, so a rename or link in it reaches the disk; a file system that
// cannot sync a directory has made the change all the same.
void SyncDirectory(const std::string& dir) {
  const Descriptor fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.ok()) fsync(fd.get());
}

FileStamp StampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The stamp of an open file; nothing when it cannot be had.
std::optional<FileStamp> StampOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::nullopt;
  return StampOf(st);
}

// True when the path holds a regular file with that stamp, the path's own entry (no link).
bool HoldsStamp(const std::string& path, const FileStamp& stamp) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && StampOf(st) == stamp;
}

// The kernel's rule for regular files in shared directories: in a directory that is both
// sticky and world-writable, a file owned by another user than this one and the directory's
// owner is not this user's to write, whatever its mode says.
bool OthersInSharedDirectory(const std::string& path, const struct stat& file) {
  struct stat dir {};
  if (stat(DirectoryOf(path).c_str(), &dir) != 0) return true;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return shared && file.st_uid != geteuid() && file.st_uid != dir.st_uid;
}

// The result of a replacement found changed: what is there now.
WriteResult Changed(const std::string& file, const FileStamp& stamp) {
  WriteResult result = WriteFailure("changed by another program");
  result.changed = true;
  result.file = file;
  result.stamp = stamp;
  return result;
}

WriteResult Written(const std::string& file, const FileStamp& stamp) {
  WriteResult result;
  result.file = file;
  result.stamp = stamp;
  return result;
}

// Rewrites the open file in place, keeping its inode and with it the owner, group, mode,
// attributes and other hard links: the old content is copied to a temporary file beside
// it first, and put back should the new content fail to go in whole. An expected stamp is
// checked against the open file right before it is overwritten.
WriteResult RewriteInPlace(int fd, const std::string& path, const std::string& file,
                           const std::string& bytes, const std::optional<FileStamp>& expected) {
  if (expected) {
    const std::optional<FileStamp> now = StampOf(fd);
    if (!now) return Failure(errno);
    if (*now != *expected) return Changed(file, *now);
  }
  std::string old;
  if (int error = ReadFromStart(fd, old)) return Failure(error);
  OwnedFile copy = OwnedFile::Beside(path);
  if (!copy.ok()) return Failure(errno);
  if (int error = WriteSynced(copy.fd(), old)) return Failure(error);
  if (int error = copy.Close()) return Failure(error);
  const int error = OverwriteAll(fd, bytes);
  if (error != 0 && OverwriteAll(fd, old) != 0) {
    // The old content is only in the copy now: it stays, and the user is told where.
    copy.Keep();
    return WriteFailure(std::string(std::strerror(error)) + "; the old content is in " + copy.path());
  }
  if (error != 0) return Failure(error);
  const std::optional<FileStamp> stamp = StampOf(fd);
  if (!stamp) return Failure(errno);
  return Written(file, *stamp);
}

// Exchanges the two names' files, or renames the first to the second when it must not be
// there (RENAME_NOREPLACE); errno on failure (EINVAL or ENOSYS where the file system or
// kernel cannot).
int Swap(const std::string& from, const std::string& to, unsigned flags) {
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0 ? 0 : errno;
}

bool SwapUnsupported(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

// Puts the temporary file in the target's place, whole. Without an expected stamp it simply
// replaces what is there. With one, the target must still be the file of that stamp (or,
// when none was there, still be missing): the two are exchanged and the file that came out
// checked, and exchanged back when it is not the expected one; where exchanging is not
// offered, the target is checked right before the rename. An expected file that is gone
// is no loss: the new file takes its name unless another appears meanwhile.
WriteResult PutInPlace(OwnedFile& temp, const std::string& target, const std::string& file,
                       const FileStamp& written, const std::optional<FileStamp>& expected,
                       bool existed) {
  if (!expected) {
    if (rename(temp.path().c_str(), target.c_str()) != 0) return Failure(errno);
    temp.Keep();
    return Written(file, written);
  }
  // The file expected gone since it was opened is no loss: the new one takes a free name.
  const int exchanged = existed ? Swap(temp.path(), target, RENAME_EXCHANGE) : ENOENT;
  if (exchanged == ENOENT) {
    const int error = Swap(temp.path(), target, RENAME_NOREPLACE);
    if (error == EEXIST) {
      struct stat st {};
      return Changed(file, lstat(target.c_str(), &st) == 0 ? StampOf(st) : FileStamp{});
    }
    if (error == 0 || !SwapUnsupported(error)) {
      if (error != 0) return Failure(error);
      temp.Keep();
      return Written(file, written);
    }
    struct stat there {};
    if (lstat(target.c_str(), &there) == 0) return Changed(file, StampOf(there));
    if (rename(temp.path().c_str(), target.c_str()) != 0) return Failure(errno);
    temp.Keep();
    return Written(file, written);
  }
  if (exchanged == 0) {
    // The temporary name now holds what was the target: it goes with the temporary file,
    // unless another program had put something else there.
    struct stat out {};
    if (lstat(temp.path().c_str(), &out) == 0 && S_ISREG(out.st_mode) && StampOf(out) == *expected)
      return Written(file, written);
    const FileStamp found = StampOf(out);
    if (Swap(temp.path(), target, RENAME_EXCHANGE) != 0) {
      // Neither name can be put back: the other program's file stays under the temporary
      // name, where the user is told to find it.
      temp.Keep();
      return WriteFailure(std::string("changed by another program meanwhile; its file is ") + temp.path());
    }
    // Our file should be back under the temporary name; should a third write have come
    // between, what is there is not ours to remove.
    if (!HoldsStamp(temp.path(), written)) temp.Keep();
    return Changed(file, found);
  }
  if (!SwapUnsupported(exchanged)) return Failure(exchanged);
  struct stat now {};
  if (lstat(target.c_str(), &now) != 0) return Failure(errno);
  if (!S_ISREG(now.st_mode) || StampOf(now) != *expected) return Changed(file, StampOf(now));
  if (rename(temp.path().c_str(), target.c_str()) != 0) return Failure(errno);
  temp.Keep();
  return Written(file, written);
}

}  // namespace

// Backtracks to the last star on a mismatch: linear in practice, and never worse than the
// product of the two lengths, which the name limit keeps small.
bool NameMatches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool DirectoryFiles::Exists(const std::string& pattern) {
  if (NameProblem(directory_, pattern) != 0) return false;
  SplitName split = Split(directory_, pattern);
  const auto matches = [&](std::string_view spelling) { return NameMatches(split.base, spelling); };
  for (const std::string& entry : Entries(split.directory)) {
    if (!Answers(entry, charset_, matches)) continue;
    if (IsRegularFile(split.directory + "/" + entry)) return true;
  }
  return false;
}

std::vector<std::string> DirectoryFiles::Matching(const std::string& pattern) {
  std::vector<std::string> found;
  if (NameProblem(directory_, pattern) != 0) return found;
  SplitName split = Split(directory_, pattern);
  const std::string given_dir = pattern.substr(0, pattern.rfind('/') + 1);
  const auto matches = [&](std::string_view spelling) { return NameMatches(split.base, spelling); };
  for (const std::string& entry : Entries(split.directory)) {
    if (Answers(entry, charset_, matches) && IsRegularFile(split.directory + "/" + entry)) {
      found.push_back(given_dir + entry);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The stamp is taken before reading: a change while the file is read then counts as another
// program's, and the next save asks.
FileRead DirectoryFiles::ReadFile(const std::string& name, std::size_t max_bytes) {
  FileRead read;
  if (NameProblem(directory_, name) != 0) return read;
  const std::string path = FindRegularFile(Split(directory_, name), charset_);
  if (path.empty()) return read;
  read.name = name.substr(0, name.rfind('/') + 1) + BaseOf(path);
  read.state = FileRead::State::kUnreadable;
  struct stat st {};
  const Descriptor fd = OpenForReading(path, st, read.error);
  if (!fd.ok()) return read;
  read.stamp = StampOf(st);
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    read.state = FileRead::State::kTooLarge;
    return read;
  }
  if (int error = ReadFromStart(fd.get(), read.bytes)) {
    read.bytes.clear();
    read.error = std::strerror(error);
    return read;
  }
  // A file that grew past the limit while it was read is refused all the same.
  if (read.bytes.size() > max_bytes) {
    read.bytes.clear();
    read.state = FileRead::State::kTooLarge;
    return read;
  }
  read.state = FileRead::State::kRead;
  return read;
}

std::string DirectoryFiles::NameFromScreen(const std::string& typed) {
  return FileNameFromCp437(typed, charset_);
}

std::string DirectoryFiles::NameForScreen(const std::string& name) {
  return Cp437FromFileName(name, charset_);
}

// Every file this makes (the temporary one, a copy of the old content) has one owner, which
// closes and removes it on every way out unless it was put in place.
WriteResult DirectoryFiles::ReplaceFile(const std::string& name, const std::string& bytes,
                                        const std::optional<FileStamp>& expected) {
  if (int problem = NameProblem(directory_, name)) return Failure(problem);
  SplitName split = Split(directory_, name);
  // An existing file in another letter case keeps its name: no second file appears.
  std::string path = FindRegularFile(split, charset_);
  if (path.empty()) path = split.directory + "/" + split.base;
  const std::string file = name.substr(0, name.rfind('/') + 1) + BaseOf(path);
  const LinkTarget link = FollowLinks(path);
  if (!link.refusal.empty()) return WriteFailure(link.refusal);
  const std::string& target = link.path;

  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Failure(EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return Failure(EINVAL);
  // The original stays open: it is checked, its attributes are copied from it, or it is
  // rewritten.
  Descriptor original;
  if (exists) {
    if (OthersInSharedDirectory(target, existing))
      return WriteFailure(BaseOf(file) + " belongs to another user in a shared directory");
    if (int refusal = WriteRefusal(target, existing)) return Failure(refusal);
    original = Descriptor(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!original.ok()) return Failure(errno);
    if (fstat(original.get(), &existing) != 0 || !S_ISREG(existing.st_mode)) return Failure(EINVAL);
    if (OthersInSharedDirectory(target, existing))
      return WriteFailure(BaseOf(file) + " belongs to another user in a shared directory");
    if (expected && StampOf(existing) != *expected) return Changed(file, StampOf(existing));
  }
  // A file with other names keeps them only when its own inode is rewritten.
  if (exists && existing.st_nlink > 1)
    return RewriteInPlace(original.get(), target, file, bytes, expected);

  OwnedFile temp = OwnedFile::Beside(target);
  if (!temp.ok()) return Failure(errno);
  if (int error = WriteSynced(temp.fd(), bytes)) return Failure(error);
  if (exists) {
    // A replacement that would change who owns the file or may reach it: rewrite it instead.
    if (!KeepAccess(original.get(), temp.fd(), existing))
      return RewriteInPlace(original.get(), target, file, bytes, expected);
  } else if (fchmod(temp.fd(), NewFileMode()) != 0) {
    return Failure(errno);
  }
  // The stamp kept is the new file's own, taken before its name is in place: whatever
  // changes the file after that is another program's.
  const std::optional<FileStamp> written = StampOf(temp.fd());
  if (!written) return Failure(errno);
  if (int error = temp.Close()) return Failure(error);
  original.Close();
  BeforeSwap(target);
  const WriteResult result = PutInPlace(temp, target, file, *written, expected, exists);
  if (result.ok) SyncDirectory(DirectoryOf(target));
  return result;
}

WriteResult DirectoryFiles::CreateNew(const std::string& name, const std::string& bytes) {
  if (int problem = NameProblem(directory_, name)) return Failure(problem);
  const SplitName split = Split(directory_, name);
  // The directory is reached under the link rule; the name itself is never followed.
  const LinkTarget directory = FollowLinks(split.directory);
  if (!directory.refusal.empty()) return WriteFailure(directory.refusal);
  const std::string path = directory.path + "/" + split.base;
  OwnedFile temp = OwnedFile::Beside(path);
  if (!temp.ok()) return Failure(errno);
  if (int error = WriteSynced(temp.fd(), bytes)) return Failure(error);
  if (int error = temp.Close()) return Failure(error);
  // A hard link to the free name fails if anything, a dangling link included, is there; the
  // temporary name then goes with its owner.
  int linked = link(temp.path().c_str(), path.c_str()) == 0 ? 0 : errno;
  if (linked != 0 && linked != EEXIST) {
    // No hard links on this file system: a rename that refuses to replace.
    linked = Swap(temp.path(), path, RENAME_NOREPLACE);
    if (linked == 0) temp.Keep();
    if (SwapUnsupported(linked)) {
      // Neither: a file created here only if nothing is, written in place.
      OwnedFile out(
          Descriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)),
          path);
      if (out.fd() < 0) {
        const int error = errno;
        out.Keep();  // not ours: whatever has the name stays
        return WriteFailure(std::strerror(error), error == EEXIST);
      }
      if (int error = WriteSynced(out.fd(), bytes)) return Failure(error);
      if (int error = out.Close()) return Failure(error);
      out.Keep();
      linked = 0;
    }
  }
  if (linked != 0) return WriteFailure(std::strerror(linked), linked == EEXIST);
  SyncDirectory(directory.path);
  return {};
}

// The file's stamp from fstat on an open descriptor, so that it is the file just tested.
FileLook DirectoryFiles::Look(const std::string& name) {
  FileLook look;
  if (NameProblem(directory_, name) != 0) return look;
  const SplitName split = Split(directory_, name);
  const std::string path = FindRegularFile(split, charset_);
  if (path.empty()) return look;
  look.name = name.substr(0, name.rfind('/') + 1) + BaseOf(path);
  look.state = FileLook::State::kUnreadable;
  if (DIR* dir = opendir(split.directory.c_str())) {
    closedir(dir);
  } else {
    look.error = std::string("its directory cannot be listed (") + std::strerror(errno) + ")";
    return look;
  }
  // Opened as for reading: what reading refuses is not readable.
  struct stat st {};
  const Descriptor fd = OpenForReading(path, st, look.error);
  if (!fd.ok()) return look;
  look.state = FileLook::State::kFound;
  look.stamp = StampOf(st);
  return look;
}

}  // namespace fundlark
