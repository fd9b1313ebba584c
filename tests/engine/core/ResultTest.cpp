// The result type: values and one-line errors, and steps that chain.
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Chains two steps with limits of their own, doubled refusing negative numbers and named refusing
// those over 10, with and_then, which calls the second only with a value from the first.
Result<int> doubled(int x) {
  if (x < 0) return fail("doubled: " + std::to_string(x) + " is negative");
  return x * 2;
}

Result<std::string> named(int x) {
  if (x > 10) return fail("named: " + std::to_string(x) + " is too large");
  return "n" + std::to_string(x);
}

TEST(Result, AChainStopsAtTheFirstFailureAndKeepsItsLine) {
  struct Case {
    int in;
    bool ok;
    std::string out;
  };
  // 8 passes doubled and fails in named as 16, since the second limit applies to the doubled
  // number.
  for (const Case& c : {Case{3, true, "n6"}, Case{-1, false, "doubled: -1 is negative"},
                        Case{8, false, "named: 16 is too large"}}) {
    Result<std::string> r = doubled(c.in).and_then(named);
    ASSERT_EQ(r.has_value(), c.ok) << c.in;
    EXPECT_EQ(c.ok ? *r : r.error().message, c.out) << c.in;
  }
}

}  // namespace
}  // namespace engine
