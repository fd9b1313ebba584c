#pragma once
// The analytics service: custom events made of a name and named text parameters.
//
//   services().analytics->send("Ads_Analysis", {{"1.4.2", "ADMOB_BANNER"}});
//
// What happens to an event (a file, a collector over HTTP) is the backend's business;
// callers never wait for it and never look at an outcome.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The parameters of one event, in the order given: (name, value) text pairs.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  /// Records one event. Returns at once (no network wait); the event is kept even when
  /// it cannot be delivered yet. Main thread (backends may accept other threads too).
  virtual void send(std::string_view name, const AnalyticsParams& params) = 0;
};

}  // namespace engine
