/*
 * Loads a rewarded ad and shows it as a card that counts down. `show` gives the hub two callbacks:
 * one for the countdown reaching 0, one for closing. Each posts its event to the hub's thread,
 * where the ad is looked up again, so an ad that is gone or destroyed by then stays silent.
 */
#include "engine/backends/localads/LocalRewardedAd.h"

#include "engine/backends/localads/LocalAdHub.h"
#include "engine/core/log.h"

namespace engine {

LocalRewardedAd::LocalRewardedAd(std::weak_ptr<LocalAdHub> hub, std::string unitId)
    : hub_(std::move(hub)), unitId_(std::move(unitId)) {}

void LocalRewardedAd::loadAd(const AdRequest&) {
  auto hub = hub_.lock();
  if (!hub) return;
  const std::uint64_t generation = load_.begin();
  // Generation 0 means the ad was destroyed, so no outcome is drawn for it.
  if (!generation) return;
  LocalAdHub::LoadOutcome outcome = hub->decideLoad(unitId_);
  std::weak_ptr<LocalRewardedAd> self = weak_from_this();
  hub->events().post(outcome.delaySeconds, [self, generation, error = std::move(outcome.error)] {
    auto ad = self.lock();
    // `finish` must precede the events: it drops superseded loads and sets the loaded state that a
    // handler may query.
    if (!ad || !ad->load_.finish(generation, !error)) return;
    if (error) {
      ad->onAdFailedToLoad.raise(*error);
    } else {
      ad->onAdLoaded.raise();
    }
  });
}

void LocalRewardedAd::show() {
  auto hub = hub_.lock();
  if (!hub) return;
  if (!load_.loaded()) {
    log("local ads: rewarded ad " + unitId_ + " not shown: it has not loaded");
    return;
  }
  std::weak_ptr<LocalRewardedAd> self = weak_from_this();
  // Weak, because the hub keeps the callbacks and must not own itself through them.
  std::weak_ptr<LocalAdHub> hubRef = hub_;
  // Copied into the callback, so the reward can be raised without reaching for the hub's
  // configuration again.
  const Reward reward{hub->config().rewardType, hub->config().rewardAmount};
  // Both run on the main thread (countdown, close) and hand the event to the network's thread.
  auto earned = [self, hubRef, reward] {
    if (auto h = hubRef.lock()) {
      h->events().post(0, [self, reward] {
        if (auto ad = self.lock(); ad && !ad->load_.destroyed()) ad->onUserEarnedReward.raise(reward);
      });
    }
  };
  auto closed = [self, hubRef] {
    if (auto h = hubRef.lock()) {
      h->events().post(0, [self] {
        if (auto ad = self.lock(); ad && !ad->load_.destroyed()) ad->onAdClosed.raise();
      });
    }
  };
  AdOverlay card{AdOverlay::Kind::Rewarded, unitId_, hub->config().rewardSeconds, false};
  if (!hub->openOverlay(card, earned, closed)) return;
  // From here another `show` needs a new `loadAd`, even if this card is closed before its reward.
  load_.consume();
  hub->events().post(0, [self] {
    if (auto ad = self.lock(); ad && !ad->load_.destroyed()) ad->onAdOpening.raise();
  });
}

void LocalRewardedAd::destroy() {
  load_.destroy();
  onAdLoaded.clear();
  onAdFailedToLoad.clear();
  onAdOpening.clear();
  onUserEarnedReward.clear();
  onAdClosed.clear();
}

}  // namespace engine
