#pragma once
// The internet-availability check: a GET of the build's probe address. Its outcome
// gates every ad request; its first success starts the ad network (through the
// MediationInitialization on the same object), at most once per run.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class InternetCheck : public engine::Component {
 public:
  /// The live check (empty before the ad stack exists). Main thread.
  static inline engine::Handle<InternetCheck> Instance;

  /// Time-out of the probe request, seconds (1 or more; smaller values count as 1).
  int32_t maxInternetCheckTimer = 6;
  /// The outcome of the latest completed check; false until the first completes.
  bool isInternetAvailable = false;
  /// Set once the first successful check has started the ad network.
  bool initializeMediation = false;
  /// Set once the first failed check has notified the mediation start-up.
  bool initializeAdController = false;
  /// The probe's address; "" takes the build settings' probeAddress.
  std::string probeAddress;

  void awake() override;
  void onDestroy() override;

  /// Starts one more check.
  void CheckInternetAvailablity();
  /// The check routine: probe, record, log, start the network, report.
  engine::Routine CheckForInternetAvailability();

 private:
  void failed();
  void succeeded();
  void report();
};

}  // namespace game
