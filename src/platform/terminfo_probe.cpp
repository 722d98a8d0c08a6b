// The terminal description. term.h defines a macro for every capability name, so it is kept
// to this file.
#include "platform/terminfo_probe.h"

#include <curses.h>
#include <term.h>

#include <cstring>
#include <stdexcept>

namespace fundlark {

namespace {

// A capability value as the terminfo library returns it, or nullptr when absent or cancelled.
const char* Present(const char* value) {
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

// The bytes of a capability without its padding ("$<5>"), which is for real serial lines.
std::string WithoutPadding(const char* value) {
  std::string out;
  if (value == nullptr) return out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// Loads one description; nullptr when there is none of that name. The library's current
// description is put back either way.
TERMINAL* Load(const std::string& name, int fd) {
  if (name.empty()) return nullptr;
  TERMINAL* saved = cur_term;
  int status = 0;
  if (setupterm(name.c_str(), fd, &status) != OK) {
    set_curterm(saved);
    return nullptr;
  }
  return set_curterm(saved);
}

// Whether the description can move the cursor to a given place.
bool AddressesTheCursor(TERMINAL* loaded) {
  TERMINAL* saved = set_curterm(loaded);
  const bool addresses = Present(tigetstr("cup")) != nullptr;
  set_curterm(saved);
  return addresses;
}

}  // namespace

TerminalDescription::TerminalDescription(const std::string& name, int fd) {
  term_ = Load(name, fd);
  name_ = name;
  if (term_ == nullptr) {
    // Nearly every terminal emulator understands xterm's sequences.
    term_ = Load("xterm", fd);
    name_ = "xterm";
  }
  if (term_ == nullptr) throw std::runtime_error("no terminal description for " + name);
  // A full screen is drawn cell by cell: a terminal that cannot place its cursor would show
  // it as one long scrolling line.
  if (!AddressesTheCursor(term_)) {
    del_curterm(term_);
    term_ = nullptr;
    throw std::runtime_error("TERM=" + name + " cannot move the cursor to a place on the screen; " +
                             "fundlark needs a terminal that can");
  }
}

TerminalDescription::~TerminalDescription() {
  if (cur_term == term_) set_curterm(nullptr);
  del_curterm(term_);
}

std::string TerminalDescription::String(const char* cap) const {
  set_curterm(term_);
  return WithoutPadding(Present(tigetstr(cap)));
}

int TerminalDescription::Number(const char* cap) const {
  set_curterm(term_);
  const int value = tigetnum(cap);
  return value >= 0 ? value : -1;
}

bool TerminalDescription::Flag(const char* cap) const {
  set_curterm(term_);
  return tigetflag(cap) > 0;
}

std::string TerminalDescription::Format(const char* cap, int first) const {
  set_curterm(term_);
  const char* value = Present(tigetstr(cap));
  return value != nullptr ? WithoutPadding(tiparm(value, first)) : std::string();
}

std::string TerminalDescription::Format(const char* cap, int first, int second) const {
  set_curterm(term_);
  const char* value = Present(tigetstr(cap));
  return value != nullptr ? WithoutPadding(tiparm(value, first, second)) : std::string();
}

}  // namespace fundlark
