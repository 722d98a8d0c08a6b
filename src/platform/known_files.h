// The files this program loaded or wrote, each as it left them, to tell when another program
// has changed one since: a save then asks before replacing that program's work.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/files.h"

namespace fundlark {

class KnownFiles {
 public:
  // Notes a file as this program's own state of it: the name as spelt on disk and the stamp
  // taken from the file itself as it was read or written, never from a later look.
  void Note(const std::string& file, const FileStamp& stamp);
  // The stamp noted for the name (in any letter case), which a save expects to replace.
  std::optional<FileStamp> Expected(const std::string& name) const;
  // The file the name finds now, when it was noted and has changed since; nothing when it
  // was never noted, is unchanged, or is gone (nothing of it would be lost).
  std::optional<FileLook> ChangedSince(Files& files, const std::string& name) const;

 private:
  std::map<std::string, FileStamp> stamps_;  // by the name as spelt on disk
};

}  // namespace fundlark
