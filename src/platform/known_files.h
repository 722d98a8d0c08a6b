// The files this program loaded or wrote, each as it left them, to tell when another program
// has changed one since: a save then asks before replacing that program's work.
#pragma once

#include <map>
#include <string>

#include "platform/files.h"

namespace fundlark {

class KnownFiles {
 public:
  // Notes the file the name finds now as this program's own state of it.
  void Note(Files& files, const std::string& name);
  // The file's name as spelt on disk when it was noted and has changed since; empty when it
  // was never noted, is unchanged, or is gone (nothing of it would be lost).
  std::string ChangedSince(Files& files, const std::string& name) const;

 private:
  std::map<std::string, FileStamp> stamps_;  // by the name as spelt on disk
};

}  // namespace fundlark
