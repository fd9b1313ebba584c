/*
 * Loads an interstitial and shows it as a card in the hub. `loadAd` takes a generation from
 * `load_`, gets the outcome at once and posts its report; `show` opens the card only while loaded.
 * Events are raised in calls posted to the hub's event thread, which first check that the ad still
 * exists and is not destroyed.
 */
#include "engine/backends/localads/LocalInterstitialAd.h"

#include "engine/backends/localads/LocalAdHub.h"
#include "engine/core/log.h"

namespace engine {

LocalInterstitialAd::LocalInterstitialAd(std::weak_ptr<LocalAdHub> hub, std::string unitId)
    : hub_(std::move(hub)), unitId_(std::move(unitId)) {}

void LocalInterstitialAd::loadAd(const AdRequest&) {
  auto hub = hub_.lock();
  if (!hub) return;
  const std::uint64_t generation = load_.begin();
  if (!generation) return;
  LocalAdHub::LoadOutcome outcome = hub->decideLoad(unitId_);
  std::weak_ptr<LocalInterstitialAd> self = weak_from_this();
  hub->events().post(outcome.delaySeconds, [self, generation, error = std::move(outcome.error)] {
    auto ad = self.lock();
    // A second `loadAd` before this runs raises the generation, say from 1 to 2, so the report for
    // 1 ends here without an event.
    if (!ad || !ad->load_.finish(generation, !error)) return;
    if (error) {
      ad->onAdFailedToLoad.raise(*error);
    } else {
      ad->onAdLoaded.raise();
    }
  });
}

void LocalInterstitialAd::show() {
  auto hub = hub_.lock();
  if (!hub) return;
  if (!load_.loaded()) {
    log("local ads: interstitial " + unitId_ + " not shown: it has not loaded");
    return;
  }
  std::weak_ptr<LocalInterstitialAd> self = weak_from_this();
  std::weak_ptr<LocalAdHub> hubRef = hub_;
  auto closed = [self, hubRef] {
    if (auto h = hubRef.lock()) {
      h->events().post(0, [self] {
        if (auto ad = self.lock(); ad && !ad->load_.destroyed()) ad->onAdClosed.raise();
      });
    }
  };
  // No earned callback is given, as this card has no countdown. A refused card leaves the ad
  // loaded.
  if (!hub->openOverlay({AdOverlay::Kind::Interstitial, unitId_, 0, false}, nullptr, closed)) return;
  load_.consume();
  hub->events().post(0, [self] {
    if (auto ad = self.lock(); ad && !ad->load_.destroyed()) ad->onAdOpening.raise();
  });
}

void LocalInterstitialAd::destroy() {
  load_.destroy();
  onAdLoaded.clear();
  onAdFailedToLoad.clear();
  onAdOpening.clear();
  onAdClosed.clear();
}

}  // namespace engine
