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
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ascii_case.h"

namespace fundlark {

namespace {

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
  return test(entry) || (charset != Charset::kAscii && test(FileNameFromCp437(entry, charset)));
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

// Follows the final component's links one by one, as the kernel would, each under the rule
// above; a link to a file not made yet leads to where that file would be.
LinkTarget FollowLinks(std::string path) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {path, ""};
    if (!MayFollow(path, st)) {
      return {path, BaseOf(path) + " is a link owned by another user in a shared directory"};
    }
    std::vector<char> text(PATH_MAX + 1);
    const ssize_t n = readlink(path.c_str(), text.data(), PATH_MAX);
    if (n <= 0) return {path, ""};
    std::string target(text.data(), static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
  }
  return {path, std::strerror(ELOOP)};
}

// Opens the regular file a found path leads to, for reading: its links followed as for
// writing, and without blocking, so that something swapped in for the file (a pipe) cannot
// hang us. -1 with why in words for the user when it cannot.
int OpenForReading(const std::string& path, struct stat& st, std::string& why) {
  const LinkTarget target = FollowLinks(path);
  if (!target.refusal.empty()) {
    why = target.refusal;
    return -1;
  }
  const int fd = open(target.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  const bool stated = fstat(fd, &st) == 0;
  const int stat_error = errno;
  if (stated && S_ISREG(st.st_mode)) return fd;
  close(fd);
  why = stated ? std::strerror(EINVAL) : std::strerror(stat_error);
  return -1;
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

WriteResult Failure(int error) { return {false, std::strerror(error)}; }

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

// A hidden temporary file beside path, its name within the name limit however long the
// file's own name is; -1 with errno on failure.
int TempBeside(const std::string& path, std::string& temp) {
  temp = DirectoryOf(path) + "/." + BaseOf(path).substr(0, NAME_MAX - 16) + ".XXXXXX";
  return mkostemp(temp.data(), O_CLOEXEC);
}

// Writes every byte, syncs and closes the file, whatever fails; errno on failure.
int WriteSyncedAndClose(int fd, const std::string& bytes) {
  int error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A hidden temporary file beside path holding the bytes, synced; errno on failure, when no
// temporary file is left.
int SyncedTempBeside(const std::string& path, const std::string& bytes, std::string& temp) {
  const int fd = TempBeside(path, temp);
  if (fd < 0) return errno;
  const int error = WriteSyncedAndClose(fd, bytes);
  if (error != 0) unlink(temp.c_str());
  return error;
}

// Syncs the directory, so a rename or link in it reaches the disk; a file system that
// cannot sync a directory has made the change all the same.
void SyncDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Rewrites the open file in place, keeping its inode and with it the owner, group, mode,
// attributes and other hard links: the old content is copied to a temporary file beside
// it first, and put back should the new content fail to go in whole.
WriteResult RewriteInPlace(int fd, const std::string& path, const std::string& bytes) {
  std::string old;
  if (int error = ReadFromStart(fd, old)) return Failure(error);
  std::string copy;
  if (int error = SyncedTempBeside(path, old, copy)) return Failure(error);
  const int error = OverwriteAll(fd, bytes);
  if (error != 0 && OverwriteAll(fd, old) != 0) {
    // The old content is only in the copy now: it stays, and the user is told where.
    return {false, std::string(std::strerror(error)) + "; the old content is in " + copy};
  }
  unlink(copy.c_str());
  return error == 0 ? WriteResult{} : Failure(error);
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

std::optional<std::string> DirectoryFiles::ReadAll(const std::string& name) {
  if (NameProblem(directory_, name) != 0) return std::nullopt;
  std::string path = FindRegularFile(Split(directory_, name), charset_);
  if (path.empty()) return std::nullopt;
  struct stat st {};
  std::string why;
  const int fd = OpenForReading(path, st, why);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  const bool ok = ReadFromStart(fd, bytes) == 0;
  close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

std::string DirectoryFiles::NameFromScreen(const std::string& typed) {
  return FileNameFromCp437(typed, charset_);
}

std::string DirectoryFiles::NameForScreen(const std::string& name) {
  return Cp437FromFileName(name, charset_);
}

WriteResult DirectoryFiles::WriteAtomic(const std::string& name, const std::string& bytes) {
  if (int problem = NameProblem(directory_, name)) return Failure(problem);
  SplitName split = Split(directory_, name);
  // An existing file in another letter case keeps its name: no second file appears.
  std::string path = FindRegularFile(split, charset_);
  if (path.empty()) path = split.directory + "/" + split.base;
  const LinkTarget link = FollowLinks(path);
  if (!link.refusal.empty()) return {false, link.refusal};
  const std::string& target = link.path;

  struct stat existing {};
  bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return Failure(EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return Failure(EINVAL);
  if (exists) {
    if (int refusal = WriteRefusal(target, existing)) return Failure(refusal);
  }
  // The original stays open: its attributes are copied from it, or it is rewritten.
  int original = -1;
  if (exists) {
    original = open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (original < 0) return Failure(errno);
    if (fstat(original, &existing) != 0 || !S_ISREG(existing.st_mode)) {
      close(original);
      return Failure(EINVAL);
    }
  }
  // A file with other names keeps them only when its own inode is rewritten.
  if (exists && existing.st_nlink > 1) {
    WriteResult result = RewriteInPlace(original, target, bytes);
    close(original);
    return result;
  }

  std::string temp;
  int fd = TempBeside(target, temp);
  if (fd < 0) {
    const int error = errno;
    if (original >= 0) close(original);
    return Failure(error);
  }
  int error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  bool kept_access = true;
  if (error == 0) {
    if (exists) {
      kept_access = KeepAccess(original, fd, existing);
    } else if (fchmod(fd, NewFileMode()) != 0) {
      error = errno;
    }
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && !kept_access) {
    // A replacement would change who owns the file or may reach it: rewrite it instead.
    unlink(temp.c_str());
    WriteResult result = RewriteInPlace(original, target, bytes);
    close(original);
    return result;
  }
  if (original >= 0) close(original);
  if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp.c_str());
    return Failure(error);
  }
  SyncDirectory(DirectoryOf(target));
  return {};
}

WriteResult DirectoryFiles::CreateNew(const std::string& name, const std::string& bytes) {
  if (int problem = NameProblem(directory_, name)) return Failure(problem);
  const SplitName split = Split(directory_, name);
  const std::string path = split.directory + "/" + split.base;
  std::string temp;
  if (int error = SyncedTempBeside(path, bytes, temp)) return Failure(error);
  // A hard link to the free name fails if anything, a dangling link included, is there.
  int linked = link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
  if (linked != 0 && linked != EEXIST) {
    // No hard links on this file system: a rename that refuses to replace.
    linked = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0
                 ? 0
                 : errno;
    if (linked == EINVAL || linked == ENOSYS || linked == ENOTSUP) {
      // Neither: a file created here only if nothing is, written in place.
      unlink(temp.c_str());
      const int out =
          open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (out < 0) return {false, std::strerror(errno), errno == EEXIST};
      if (int error = WriteSyncedAndClose(out, bytes)) {
        unlink(path.c_str());
        return Failure(error);
      }
      SyncDirectory(split.directory);
      return {};
    }
  }
  unlink(temp.c_str());
  if (linked != 0) return {false, std::strerror(linked), linked == EEXIST};
  SyncDirectory(split.directory);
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
  const int fd = OpenForReading(path, st, look.error);
  if (fd < 0) return look;
  close(fd);
  look.state = FileLook::State::kFound;
  look.stamp = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                static_cast<std::uint64_t>(st.st_size),
                static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  return look;
}

}  // namespace fundlark
