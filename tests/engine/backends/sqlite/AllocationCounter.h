#pragma once
// Counts calls of the global operator new in this test program (see
// AllocationCounter.cpp, which replaces it), so that a test can check that a call
// allocates nothing.

#include <cstdint>

namespace fdtest {

/// Global operator new calls so far, from every thread.
int64_t allocationCount();

}  // namespace fdtest
