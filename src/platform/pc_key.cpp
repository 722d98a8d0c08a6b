// PC key pairs as the command loop's key text.
#include "platform/pc_key.h"

namespace fundlark {

std::string PcKey::AsText() const {
  if (ascii != 0) return std::string(1, static_cast<char>(ascii));
  return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace fundlark
