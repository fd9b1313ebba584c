/*
 * Decides how loads end, keeps the one card on screen with its callbacks, and lists the banners. A
 * load is decided at once on the calling thread but reported later through `events_`, where the
 * ad's LocalAdLoad says whether it still counts. `openOverlay` stores the card's callbacks;
 * `advance` and `closeOverlay` take them out and run them after `mutex_` is released.
 */
#include "engine/backends/localads/LocalAdHub.h"

#include "engine/backends/localads/LocalBannerView.h"
#include "engine/core/Log.h"

namespace engine {

LocalAdHub::LoadOutcome LocalAdHub::decideLoad(const std::string& unitId) {
  // A malformed id is reported without delay and uses up neither a draw nor a message, so it does
  // not shift the seeded outcomes of later loads.
  if (!isAdUnitId(unitId)) {
    return {0, AdError{1, "Invalid ad unit id \"" + unitId +
                              "\": expected \"ca-app-pub-\", 16 digits, \"/\" and 10 digits"}};
  }
  std::lock_guard lock(mutex_);
  const double delay = config_.loadLatencyMs / 1000.0;
  // With a fillRate of 0.25, a draw of 0.24 fills and one of 0.25 does not.
  const bool filled = std::uniform_real_distribution<double>(0, 1)(rng_) < config_.fillRate;
  if (filled) return {delay, std::nullopt};
  // With two messages, successive failures take entries 0, 1, 0. The list must not be empty.
  const std::string& message =
      config_.failureMessages[nextFailure_++ % config_.failureMessages.size()];
  return {delay, AdError{3, message}};
}

void LocalAdHub::startLoad(const std::string& unitId, std::weak_ptr<void> owner, LocalAdLoad& load,
                           AdEvent<>& loaded, AdEvent<AdError>& failed) {
  const std::uint64_t generation = load.begin();
  if (!generation) return;
  LoadOutcome outcome = decideLoad(unitId);
  events_.post(outcome.delaySeconds, [owner = std::move(owner), &load, &loaded, &failed, generation,
                                      error = std::move(outcome.error)] {
    auto alive = owner.lock();  // keeps `load` and the events alive while they are used
    // `finish` sets the loaded state before the event is raised, so a handler already sees it.
    if (!alive || !load.finish(generation, !error)) return;
    if (error) {
      failed.raise(*error);
    } else {
      loaded.raise();
    }
  });
}

bool LocalAdHub::openOverlay(AdOverlay overlay, std::function<void()> onEarned,
                             std::function<void()> onClosed) {
  std::lock_guard lock(mutex_);
  if (overlay_.kind != AdOverlay::Kind::None) {
    log("local ads: " + overlay.unitId + " not shown: another ad is on screen");
    return false;
  }
  overlay_ = std::move(overlay);
  onEarned_ = std::move(onEarned);
  onClosed_ = std::move(onClosed);
  return true;
}

AdOverlay LocalAdHub::overlay() const {
  std::lock_guard lock(mutex_);
  return overlay_;
}

void LocalAdHub::closeOverlay() {
  // `mutex_` is not recursive: a callback run under it would deadlock on calling the hub again.
  std::function<void()> closed;
  {
    std::lock_guard lock(mutex_);
    if (overlay_.kind == AdOverlay::Kind::None) return;
    overlay_ = {};
    onEarned_ = nullptr;
    closed = std::move(onClosed_);
  }
  if (closed) closed();
}

void LocalAdHub::advance(double realSeconds) {
  std::function<void()> earned;
  {
    std::lock_guard lock(mutex_);
    if (overlay_.kind != AdOverlay::Kind::Rewarded || overlay_.rewardEarned || realSeconds <= 0)
      return;
    // With 5 seconds left, two steps of 3 give 2, then -1, which is stored as 0. `rewardEarned`
    // then blocks a second reward, and the card stays until closed.
    overlay_.secondsLeft -= realSeconds;
    if (overlay_.secondsLeft > 0) return;
    overlay_.secondsLeft = 0;
    overlay_.rewardEarned = true;
    earned = std::move(onEarned_);
  }
  if (earned) earned();
}

void LocalAdHub::addBanner(std::weak_ptr<LocalBannerView> banner) {
  std::lock_guard lock(mutex_);
  banners_.push_back(std::move(banner));
}

std::vector<BannerStrip> LocalAdHub::banners() const {
  std::vector<std::shared_ptr<LocalBannerView>> live;
  {
    std::lock_guard lock(mutex_);
    for (auto& w : banners_)
      if (auto b = w.lock()) live.push_back(std::move(b));
  }
  std::vector<BannerStrip> out;
  for (auto& b : live)
    if (auto strip = b->strip()) out.push_back(*strip);
  return out;
}

}  // namespace engine
