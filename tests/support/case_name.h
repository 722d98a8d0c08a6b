// A parameterised test's name taken from its case's own `name` field.
#pragma once

#include <string>

namespace fundlark::test {

// For INSTANTIATE_TEST_SUITE_P over case structs that carry a `name`.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace fundlark::test
