#pragma once
// Sends the game's analytics events to the back end chosen by analyticsType. Only
// ENGINE sends anything (to the runtime's analytics service); NONE logs a line.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class TavoAnalysisManager : public engine::Component {
 public:
  enum class AnalyticsType : int32_t { ENGINE = 0, FIREBASE = 1, FACEBOOK = 2, NONE = 3 };

  /// The manager created last. Main thread.
  static inline engine::Handle<TavoAnalysisManager> Instance;
  /// The back end; ENGINE again each time the manager is enabled.
  AnalyticsType analyticsType = AnalyticsType::ENGINE;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  /// Sends "Ads_Analysis" with one parameter, named after the build's version, = adType.
  void AdAnalysis(const std::string& adType);
  /// Same as AdAnalysis.
  void CustomeAdAnalysis(const std::string& adType);
  /// Sends "Mini_Events" with the parameter "Events" = eventType.
  void miniEvents(const std::string& eventType);

 private:
  void send(const std::string& event, const std::string& parameter, const std::string& value);
};

}  // namespace game
