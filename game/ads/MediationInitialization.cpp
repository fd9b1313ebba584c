/*
 * Starts the ad network through the ads service and triggers the listener's first load.
 * InitializeAdmobMediation() passes a callback to the service, the callback queues the status on
 * MainThreadDispatcher, and OnInitializationComplete() reads it there. If no dispatcher is live,
 * the queued work is dropped and that load does not happen.
 */
#include "game/ads/MediationInitialization.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/ads/AdmobAdListener.h"
#include "game/ads/MainThreadDispatcher.h"

namespace game {

void MediationInitialization::awake() {
  Instance = this;
  engine::Object* root = &object();
  while (root->parent()) root = root->parent();
  world().dontDestroyOnLoad(root);
}

void MediationInitialization::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void MediationInitialization::InitializeAdmobMediation() {
  engine::log("------Initializing Admob------");
  if (!shouldInitializeMediation) {
    loadListenerAds();
    engine::log("------Admob Initialized Successful------");
    return;
  }
  engine::AdsService* ads = engine::services().ads;
  if (!ads) {
    engine::log(
        "MediationInitialization: no ads service in this build: the ad network is not started");
    return;
  }
  // The completion may come on a network thread: hand the status to the main thread,
  // where the flag, the log order and the listener's identifiers are safe to touch.
  engine::Handle<MediationInitialization> self(this);
  // The handle is resolved only when the queued work runs, so a component destroyed in the
  // meantime is skipped. The inner lambda copies the status because the reference may not outlive
  // the callback.
  ads->initialize([self](const engine::InitializationStatus& status) {
    MainThreadDispatcher::Enqueue([self, status] {
      if (auto* m = self.get()) m->OnInitializationComplete(status);
    });
  });
}

void MediationInitialization::initializeAdController() {}

void MediationInitialization::OnInitializationComplete(const engine::InitializationStatus& status) {
  for (const auto& [name, adapter] : status.getAdapterStatusMap()) {
    if (adapter.initializationState == engine::AdapterState::NotReady) {
      engine::log("Adapter: " + name + " not ready.");
    } else {
      engine::log("Adapter: " + name + "  ready.");
      isMediationInitialized = true;
    }
  }
  // One adapter in a state other than NotReady is enough, even if the others are not ready. An
  // empty map on the first start loads nothing.
  if (!isMediationInitialized) return;
  loadListenerAds();
  engine::log("------Admob Initialized Successful------");
}

void MediationInitialization::loadListenerAds() {
  if (auto* l = object().get<AdmobAdListener>()) l->loadAds();
}

}  // namespace game
