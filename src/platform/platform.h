// The PC substitutes the program runs on, handed down by reference from the program's entry.
#pragma once

#include "platform/console.h"
#include "platform/files.h"
#include "platform/video_memory.h"

namespace fundlark {

struct Platform {
  VideoMemory& video;
  Console& console;
  Files& files;
};

}  // namespace fundlark
