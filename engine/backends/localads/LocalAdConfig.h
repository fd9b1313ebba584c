#pragma once
// The local ad network's configuration: assets/ads/network.json.
//
//   { "adapters": [ {"name": "LocalNetwork", "ready": true, "latencyMs": 20} ],
//     "initLatencyMs": 50, "loadLatencyMs": 300, "fillRate": 1.0, "seed": 1,
//     "failureMessages": ["No fill."], "rewardSeconds": 5,
//     "reward": {"type": "coins", "amount": 10} }

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct LocalAdConfig {
  struct Adapter {
    std::string name;
    bool ready = true;
    int latencyMs = 0;
    std::string description;  ///< why it is not ready
  };
  std::vector<Adapter> adapters{{"LocalNetwork", true, 0, ""}};
  int initLatencyMs = 0;   ///< start-up, real milliseconds (0..60000)
  int loadLatencyMs = 0;   ///< each ad load, real milliseconds (0..60000)
  double fillRate = 1.0;   ///< share of loads that succeed, 0..1
  std::uint32_t seed = 1;  ///< the fill draws repeat from run to run
  std::vector<std::string> failureMessages{"No fill."};  ///< used in turn for unfilled loads
  double rewardSeconds = 5;  ///< how long a rewarded card counts down (real seconds, > 0)
  std::string rewardType = "coins";
  double rewardAmount = 1;

  /// Reads `file`. A missing or damaged file, or a value of the wrong kind or out of its
  /// range, fails with "local ads: FILE: FAULT".
  static Result<LocalAdConfig> read(const std::filesystem::path& file);
  /// Reads `file`; when that fails, logs the line (ending ": using the defaults") and
  /// gives the defaults above.
  static LocalAdConfig load(const std::filesystem::path& file);
};

}  // namespace engine
