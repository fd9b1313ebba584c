/*
 * Fronts the local ad network: requests go to a shared LocalAdHub, which each created ad receives
 * as a weak reference. Time enters through `endFrame`, which moves the rewarded countdown and,
 * once `followFrames` was called, the event clock too.
 */
#include "engine/backends/localads/LocalAdNetwork.h"

#include "engine/backends/localads/LocalAdHub.h"
#include "engine/backends/localads/LocalBannerView.h"
#include "engine/backends/localads/LocalFullScreenAd.h"
#include "engine/core/World.h"

namespace engine {

LocalAdNetwork::LocalAdNetwork(LocalAdConfig config)
    : System(SystemOrder::AdNetwork), hub_(std::make_shared<LocalAdHub>(std::move(config))) {}

// An ad in the middle of a call can hold the hub a little longer than this object does, so the
// thread is stopped here and not left to the hub's destructor.
LocalAdNetwork::~LocalAdNetwork() { hub_->events().stop(); }

std::unique_ptr<LocalAdNetwork> LocalAdNetwork::fromFile(const std::filesystem::path& file) {
  return std::make_unique<LocalAdNetwork>(LocalAdConfig::load(file));
}

void LocalAdNetwork::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  InitializationStatus status;
  for (const auto& a : hub_->config().adapters) {
    status.adapters.emplace_back(
        a.name, AdapterStatus{a.ready ? AdapterState::Ready : AdapterState::NotReady, a.description,
                              a.latencyMs});
  }
  // Only `initLatencyMs` delays the callback (50 becomes 0.05 s); an adapter's own latency is
  // reported but not waited for.
  hub_->events().post(hub_->config().initLatencyMs / 1000.0,
                      [status = std::move(status), done = std::move(onComplete)] {
                        if (done) done(status);
                      });
}

std::shared_ptr<BannerView> LocalAdNetwork::createBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
  // Shared ownership is required: `loadAd` uses `weak_from_this`, which would be empty otherwise,
  // and the load's result would be dropped.
  auto banner = std::make_shared<LocalBannerView>(hub_, unitId, size, position);
  hub_->addBanner(banner);
  return banner;
}

std::shared_ptr<FullScreenAd> LocalAdNetwork::createFullScreenAd(FullScreenKind kind,
                                                                 const std::string& unitId) {
  return std::make_shared<LocalFullScreenAd>(hub_, kind, unitId);
}

AdOverlay LocalAdNetwork::currentOverlay() const { return hub_->overlay(); }

void LocalAdNetwork::closeOverlay() { hub_->closeOverlay(); }

std::vector<BannerStrip> LocalAdNetwork::banners() const { return hub_->banners(); }

void LocalAdNetwork::update(double realSeconds) { hub_->advance(realSeconds); }

void LocalAdNetwork::followFrames() {
  followFrames_ = true;
  World* w = world();
  hub_->events().drive(w ? w->time().unscaledTime : 0);
}

void LocalAdNetwork::endFrame() {
  World* w = world();
  if (!w) return;
  const double now = w->time().unscaledTime;
  // The first frame only records the time, as `lastUnscaled_` starts at -1. Frames at 10.0 and
  // 10.5 then advance the countdown by 0.5.
  if (lastUnscaled_ >= 0) update(now - lastUnscaled_);
  lastUnscaled_ = now;
  // This comes after the countdown, so a reward event posted in this frame is queued before the
  // clock moves.
  if (followFrames_) hub_->events().advanceTo(now);
}

}  // namespace engine
