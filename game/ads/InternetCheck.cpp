/*
 * Finds out whether the device is online by requesting one web address, and lets the answer decide
 * what the ad start-up does next. The check is a routine started by awake() and again by
 * CheckInternetAvailablity(): it waits for the download, reduces it to a yes or no, and goes
 * through succeeded() or failed(). Those two set isInternetAvailable, which report() then copies
 * to AdConstants and to analytics, so report() has to come last.
 */
#include "game/ads/InternetCheck.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeviceService.h"
#include "engine/services/Services.h"
#include "engine/services/WebService.h"
#include "game/ads/AdConstants.h"
#include "game/ads/BuildSettings.h"
#include "game/ads/MediationInitialization.h"

namespace game {
namespace {

// The site answered below 400: online. A body over our size limit still came from it.
bool answeredBelow400(const engine::WebDownload& d) {
  const std::string& e = d.error();
  // rfind(text, 0) == 0 tests for a prefix. "HTTP 404" passes here but fails the status test
  // below, while "too large" with status 200 counts as online.
  const bool answered = e.empty() || e.rfind("HTTP ", 0) == 0 || e.rfind("too large", 0) == 0;
  return answered && d.status() > 0 && d.status() < 400;
}

}  // namespace

void InternetCheck::awake() {
  Instance = this;
  if (probeAddress.empty()) probeAddress = BuildSettings::current().probeAddress;
  world().time().timeScale = 1;
  startRoutine(CheckForInternetAvailability());
}

void InternetCheck::onDestroy() {
  // A newer check may have taken over Instance, so only the current holder clears it.
  if (Instance.get() == this) Instance = nullptr;
}

void InternetCheck::CheckInternetAvailablity() { startRoutine(CheckForInternetAvailability()); }

engine::Routine InternetCheck::CheckForInternetAvailability() {
  // Every local lives at the top of the routine: no object with a destructor is scoped
  // inside a block that suspends.
  engine::WebService* web = engine::services().web;
  std::shared_ptr<engine::WebDownload> probe;
  bool ok = false;
  if (!web) {
    engine::log("InternetCheck: no web service in this build: the check counts as failed");
  } else if (probeAddress.empty()) {
    engine::log(
        "InternetCheck: no probe address in the build settings: the check counts as failed");
  } else {
    // A timer of 0 or -3 gives 1 second. The same limit covers connecting and the whole request.
    const double limit = std::max<int32_t>(maxInternetCheckTimer, 1);
    probe = web->get({.url = probeAddress,
                      .connectTimeoutSeconds = limit,
                      .totalTimeoutSeconds = limit,
                      .maxBodyBytes = 1u << 20,
                      .logFailure = false});
  }
  if (probe) {
    // The lambda holds a raw pointer, which stays valid because the routine's own probe keeps the
    // download alive during the wait.
    co_await engine::waitUntil([p = probe.get()] { return p->done(); });
    ok = answeredBelow400(*probe);
  } else {
    // Hand the outcome back in a later frame, as a real probe would.
    co_await engine::nextFrame();
  }
  probe.reset();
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
  // This flag is separate from initializeMediation, so a failed first check does not stop a later
  // success from starting the network.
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
  // The version is the parameter's name, not its value: version 1.2 while online sends "1.2" =
  // "Net_True".
  analytics->send("Ads_Analysis", {{version, isInternetAvailable ? "Net_True" : "Net_False"}});
}

}  // namespace game
