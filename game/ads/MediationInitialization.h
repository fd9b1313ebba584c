#pragma once
// Starts the ad network with its mediation adapters once per run, logs each adapter's
// state and starts the ad listener's first load once an adapter is ready.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/AdsService.h"

namespace game {

class MediationInitialization : public engine::Component {
 public:
  /// The live component. Main thread.
  static inline engine::Handle<MediationInitialization> Instance;

  /// When false the network start is skipped and the ads load at once.
  bool shouldInitializeMediation = true;
  /// Set once at least one adapter reported ready.
  bool isMediationInitialized = false;

  void awake() override;
  void onDestroy() override;

  /// Starts the network (called once per run by the internet check).
  void InitializeAdmobMediation();
  /// Takes no action (called after the first failed internet check).
  void initializeAdController();
  /// Logs every adapter and, when one is ready, starts the listener's first load.
  /// Main thread: the network's completion is handed over through the dispatch queue.
  void OnInitializationComplete(const engine::InitializationStatus& status);

 private:
  void loadListenerAds();
};

}  // namespace game
