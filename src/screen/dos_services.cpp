// File existence through the platform's file services.
#include "screen/dos_services.h"

#include <exception>

namespace fundlark {

// -1 when the file services find a matching file, else 0.
std::int16_t FileExists(Toolkit& tk, const std::string& name) {
  if (name.empty()) return 0;
  // The platform decides what a name may be; any failure of the search counts as absent.
  try {
    return tk.files().Exists(name) ? -1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace fundlark
