// The unprivileged user that tests run as, or hand files to, when they run as root.
#pragma once

#include <sys/types.h>

namespace fundlark::test {

// "nobody": permissions stop this user, as they do not stop root.
inline constexpr uid_t kNobody = 65534;

}  // namespace fundlark::test
