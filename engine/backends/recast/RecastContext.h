#pragma once

#include <string>

#include "engine/backends/recast/RecastHeaders.h"

namespace engine {

/// The context Recast reports through during a bake: keeps the first error line so the
/// bake can name the reason of a failure. Timers are off (Recast's are wall-clock).
class RecastContext : public rcContext {
 public:
  RecastContext() : rcContext(true) { enableTimer(false); }

  /// The first error Recast reported, empty when none.
  const std::string& firstError() const { return firstError_; }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;

 private:
  std::string firstError_;
};

}  // namespace engine
