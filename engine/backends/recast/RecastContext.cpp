/*
 * Keeps the first non-empty error Recast logs and drops later errors and other categories.
 */
#include "engine/backends/recast/RecastContext.h"

namespace engine {

void RecastContext::doLog(const rcLogCategory category, const char* msg, const int len) {
  if (category == RC_LOG_ERROR && firstError_.empty() && len > 0)
    firstError_.assign(msg, static_cast<size_t>(len));
}

}  // namespace engine
