#include "game/ads/InternetCheck.h"

#include <algorithm>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/services/web.h"
#include "game/ads/AdConstants.h"
#include "game/ads/BuildSettings.h"
#include "game/ads/MediationInitialization.h"

namespace game {

void InternetCheck::awake() {
  Instance = this;
  if (probeAddress.empty()) probeAddress = BuildSettings::current().probeAddress;
  world().time().timeScale = 1;
  startRoutine(CheckForInternetAvailability());
}

void InternetCheck::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void InternetCheck::CheckInternetAvailablity() { startRoutine(CheckForInternetAvailability()); }

engine::Routine InternetCheck::CheckForInternetAvailability() {
  engine::WebService* web = engine::services().web;
  if (!web) {
    engine::log("InternetCheck: no web service in this build: the check counts as failed");
  } else if (probeAddress.empty()) {
    engine::log("InternetCheck: no probe address in the build settings: the check counts as failed");
  }
  bool ok = false;
  if (web && !probeAddress.empty()) {
    const double limit = std::max<int32_t>(maxInternetCheckTimer, 1);
    std::shared_ptr<engine::WebDownload> probe = web->get({.url = probeAddress,
                                                          .connectTimeoutSeconds = limit,
                                                          .totalTimeoutSeconds = limit,
                                                          .maxBodyBytes = 1u << 20,
                                                          .logFailure = false});
    co_await engine::waitUntil([probe] { return probe->done(); });
    // The site answered below 400: online. A body over our size limit still came from it.
    const std::string& e = probe->error();
    const bool answered = e.empty() || e.rfind("HTTP ", 0) == 0 || e.rfind("too large", 0) == 0;
    ok = answered && probe->status() > 0 && probe->status() < 400;
  } else {
    // Hand the outcome back in a later frame, as a real probe would.
    co_await engine::nextFrame();
  }
  if (ok) {
    succeeded();
  } else {
    failed();
  }
  report();
}

void InternetCheck::failed() {
  engine::log("------No Internet------");
  isInternetAvailable = false;
  if (!initializeAdController) {
    if (auto* m = object().get<MediationInitialization>()) m->initializeAdController();
    initializeAdController = true;
  }
}

void InternetCheck::succeeded() {
  isInternetAvailable = true;
  engine::log("------Internet Available------");
  world().scheduler().stopComponent(*this, world().scheduler().currentId());
  if (!initializeMediation) {
    if (auto* m = object().get<MediationInitialization>()) m->InitializeAdmobMediation();
    initializeMediation = true;
  }
}

void InternetCheck::report() {
  AdConstants::shouldShowRateMenu = isInternetAvailable;
  engine::AnalyticsService* analytics = engine::services().analytics;
  if (!analytics) return;
  engine::DeviceService* device = engine::services().device;
  const std::string version = device ? device->appVersion() : BuildSettings::current().appVersion;
  analytics->send("Ads_Analysis", {{version, isInternetAvailable ? "Net_True" : "Net_False"}});
}

}  // namespace game

