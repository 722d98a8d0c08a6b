// The services the program runs on, handed down by reference from the program's entry.
#pragma once

#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace fundlark {

struct Platform {
  Screen& screen;
  Console& console;
  Files& files;
};

}  // namespace fundlark
