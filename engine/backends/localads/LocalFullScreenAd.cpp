/*
 * Runs interstitial and rewarded ads through load, show and close. A load ends in `load_`; `show`
 * needs it loaded, opens a card in the hub and uses the load up. The card's callbacks run on the
 * main thread and go through `post`, which raises the ad's events on the network's thread.
 */
#include "engine/backends/localads/LocalFullScreenAd.h"

#include "engine/backends/localads/LocalAdHub.h"
#include "engine/core/Log.h"

namespace engine {

LocalFullScreenAd::LocalFullScreenAd(std::weak_ptr<LocalAdHub> hub, FullScreenKind kind,
                                     std::string unitId)
    : hub_(std::move(hub)), kind_(kind), unitId_(std::move(unitId)) {}

template <class... Args>
void LocalFullScreenAd::post(const std::weak_ptr<LocalAdHub>& hub,
                             std::weak_ptr<LocalFullScreenAd> self,
                             AdEvent<Args...> FullScreenAd::*event, Args... args) {
  // The hub is checked now, the ad only when the event is due, so destroying the ad in between
  // silences it.
  auto h = hub.lock();
  if (!h) return;
  h->events().post(0, [self = std::move(self), event, args...] {
    if (auto ad = self.lock(); ad && !ad->load_.destroyed()) (ad.get()->*event).raise(args...);
  });
}

void LocalFullScreenAd::loadAd(const AdRequest&) {
  if (auto hub = hub_.lock())
    hub->startLoad(unitId_, weak_from_this(), load_, onAdLoaded, onAdFailedToLoad);
}

void LocalFullScreenAd::show() {
  auto hub = hub_.lock();
  if (!hub) return;
  const bool rewarded = kind_ == FullScreenKind::Rewarded;
  if (!load_.loaded()) {
    log(std::string("local ads: ") + (rewarded ? "rewarded ad " : "interstitial ") + unitId_ +
        " not shown: it has not loaded");
    return;
  }
  std::weak_ptr<LocalFullScreenAd> self = weak_from_this();
  // The hub stores these callbacks, so a strong reference to it inside them would form a cycle and
  // keep it alive.
  std::weak_ptr<LocalAdHub> hubRef = hub_;
  // Both run on the main thread (countdown, close) and hand the event to the network's thread.
  std::function<void()> earned;
  if (rewarded) {
    const Reward reward{hub->config().rewardType, hub->config().rewardAmount};
    earned = [self, hubRef, reward] {
      post(hubRef, self, &FullScreenAd::onUserEarnedReward, reward);
    };
  }
  auto closed = [self, hubRef] { post(hubRef, self, &FullScreenAd::onAdClosed); };
  // An interstitial gets 0 seconds; `advance` ignores it because of its kind.
  AdOverlay card{rewarded ? AdOverlay::Kind::Rewarded : AdOverlay::Kind::Interstitial, unitId_,
                 rewarded ? hub->config().rewardSeconds : 0, false};
  if (!hub->openOverlay(std::move(card), std::move(earned), std::move(closed))) return;
  // Used up only after the hub accepted the card: when another ad is on screen, this one stays
  // loaded and can be shown later.
  load_.consume();
  post(hub_, self, &FullScreenAd::onAdOpening);
}

void LocalFullScreenAd::destroy() {
  load_.destroy();
  onAdLoaded.clear();
  onAdFailedToLoad.clear();
  onAdOpening.clear();
  onUserEarnedReward.clear();
  onAdClosed.clear();
}

}  // namespace engine
