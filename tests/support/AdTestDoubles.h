#pragma once
// Test doubles for the ad stack's tests: an ads service whose events the test raises
// itself (on whichever thread it likes), an analytics recorder and a device with set
// facts. Tests only.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeviceService.h"

namespace fdtest {

struct FakeBanner final : engine::BannerView {
  std::string unit;
  engine::AdSize size;
  engine::AdPosition position;
  int loads = 0;
  bool visible = true;
  bool destroyed = false;
  void loadAd(const engine::AdRequest&) override { ++loads; }
  void show() override { visible = true; }
  void hide() override { visible = false; }
  void setPosition(engine::AdPosition p) override { position = p; }
  void destroy() override { destroyed = true; }
};

/// An interstitial or a rewarded ad whose load the test finishes and whose events the
/// test raises.
struct FakeFullScreenAd final : engine::FullScreenAd {
  engine::FullScreenKind kind = engine::FullScreenKind::Interstitial;
  std::string unit;
  int loads = 0;
  int shows = 0;
  bool destroyed = false;
  void loadAd(const engine::AdRequest&) override { ++loads; }
  bool isLoaded() const override {
    std::lock_guard lock(mutex);
    return loaded;
  }
  void show() override {
    ++shows;
    setLoaded(false);
  }
  void setLoaded(bool on) {
    std::lock_guard lock(mutex);
    loaded = on;
  }
  mutable std::mutex mutex;  // isLoaded() may be asked from any thread
  bool loaded = false;
  void destroy() override { destroyed = true; }
  /// Finishes the load as the network would.
  void completeLoad() {
    setLoaded(true);
    onAdLoaded.raise();
  }
  /// A rewarded ad watched to its end.
  void earn() { onUserEarnedReward.raise(engine::Reward{"coins", 1}); }
  void close() { onAdClosed.raise(); }
};

/// An ads service that records what was created and lets the test finish start-up.
class FakeAdsService final : public engine::AdsService {
 public:
  int initializeCalls = 0;
  std::function<void(const engine::InitializationStatus&)> pendingInit;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeFullScreenAd>> interstitials;
  std::vector<std::shared_ptr<FakeFullScreenAd>> rewardeds;

  void initialize(std::function<void(const engine::InitializationStatus&)> onComplete) override {
    ++initializeCalls;
    pendingInit = std::move(onComplete);
  }
  /// Finishes start-up with these adapters (name, ready), on the calling thread.
  void completeInit(const std::vector<std::pair<std::string, bool>>& adapters) {
    engine::InitializationStatus status;
    for (auto& [name, ready] : adapters)
      status.adapters.emplace_back(
          name, engine::AdapterStatus{
                    ready ? engine::AdapterState::Ready : engine::AdapterState::NotReady, "", 0});
    pendingInit(status);
  }
  std::shared_ptr<engine::BannerView> createBannerView(const std::string& unitId,
                                                       engine::AdSize size,
                                                       engine::AdPosition position) override {
    auto b = std::make_shared<FakeBanner>();
    b->unit = unitId;
    b->size = size;
    b->position = position;
    banners.push_back(b);
    return b;
  }
  std::shared_ptr<engine::FullScreenAd> createFullScreenAd(engine::FullScreenKind kind,
                                                           const std::string& unitId) override {
    auto ad = std::make_shared<FakeFullScreenAd>();
    ad->kind = kind;
    ad->unit = unitId;
    (kind == engine::FullScreenKind::Rewarded ? rewardeds : interstitials).push_back(ad);
    return ad;
  }
  /// How many interstitials were created for `unit`.
  int interstitialsFor(const std::string& unit) const {
    int n = 0;
    for (auto& i : interstitials) n += i->unit == unit;
    return n;
  }
  /// The newest interstitial for `unit`, or null.
  std::shared_ptr<FakeFullScreenAd> lastInterstitial(const std::string& unit) const {
    for (auto it = interstitials.rbegin(); it != interstitials.rend(); ++it)
      if ((*it)->unit == unit) return *it;
    return nullptr;
  }
};

/// Records every event sent.
class RecordingAnalytics final : public engine::AnalyticsService {
 public:
  struct Event {
    std::string name;
    engine::AnalyticsParams params;
  };
  void send(std::string_view name, const engine::AnalyticsParams& params) override {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), params});
  }
  std::vector<Event> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

/// A device with the facts a test sets.
class FakeDevice final : public engine::DeviceService {
 public:
  std::string description = "Linux 6.1.0 x86_64";
  int memoryMB = 8192;
  engine::Result<void> openAddress(std::string_view) override { return {}; }
  void setOpener(engine::AddressOpener) override {}
  void setStoreScheme(std::string) override {}
  void requestQuit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  void setAppVersion(std::string v) override { version_ = std::move(v); }
  const std::string& appVersion() const override { return version_; }
  void setPackageId(std::string id) override { package_ = std::move(id); }
  const std::string& packageId() const override { return package_; }
  engine::PlatformKind platform() const override { return engine::PlatformKind::Other; }
  std::string systemDescription() const override { return description; }
  int systemMemoryMB() const override { return memoryMB; }
  bool networkReachable() const override { return true; }

 private:
  std::atomic<bool> quit_{false};
  std::string version_ = "2.7.1";
  std::string package_ = "com.familyday.test";
};

}  // namespace fdtest
