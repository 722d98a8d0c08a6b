// The terminal description from the terminfo database: loaded once, with the xterm
// description standing in for an unknown or unusable terminal type, and read through plain
// strings so that no other file needs the terminfo headers and their capability macros.
#pragma once

#include <string>

struct term;  // the terminfo library's loaded description

namespace fundlark {

class TerminalDescription {
 public:
  // Loads the description of name; an empty or unknown name gets xterm's. Throws
  // std::runtime_error, naming TERM, for a description that cannot address the cursor (a
  // "dumb" terminal), and when no description at all can be loaded.
  TerminalDescription(const std::string& name, int fd);
  ~TerminalDescription();
  TerminalDescription(const TerminalDescription&) = delete;
  TerminalDescription& operator=(const TerminalDescription&) = delete;

  // The terminal type whose description is in use.
  const std::string& Name() const { return name_; }
  // A string capability with its padding ("$<5>") removed; empty when the terminal has none.
  std::string String(const char* cap) const;
  // A numeric capability, or -1 when the terminal has none.
  int Number(const char* cap) const;
  // A boolean capability.
  bool Flag(const char* cap) const;
  // A parametrised string capability filled in, padding removed; empty when absent.
  std::string Format(const char* cap, int first) const;
  std::string Format(const char* cap, int first, int second) const;

 private:
  ::term* term_ = nullptr;
  std::string name_;
};

}  // namespace fundlark
