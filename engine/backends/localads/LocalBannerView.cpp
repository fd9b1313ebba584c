/*
 * Holds a banner's state for the hub to list. Loads run through LocalAdHub::startLoad and end in
 * `load_`, which has its own lock; `mutex_` covers the hidden flag and the position.
 */
#include "engine/backends/localads/LocalBannerView.h"

#include "engine/backends/localads/LocalAdHub.h"

namespace engine {

LocalBannerView::LocalBannerView(std::weak_ptr<LocalAdHub> hub, std::string unitId, AdSize size,
                                 AdPosition position)
    : hub_(std::move(hub)), unitId_(std::move(unitId)), size_(size), position_(position) {}

void LocalBannerView::loadAd(const AdRequest&) {
  if (auto hub = hub_.lock())
    hub->startLoad(unitId_, weak_from_this(), load_, onAdLoaded, onAdFailedToLoad);
}

void LocalBannerView::show() {
  std::lock_guard lock(mutex_);
  hidden_ = false;
}

void LocalBannerView::hide() {
  std::lock_guard lock(mutex_);
  // The load state is untouched, so `show` brings a loaded banner back without a new load.
  hidden_ = true;
}

void LocalBannerView::setPosition(AdPosition position) {
  std::lock_guard lock(mutex_);
  position_ = position;
}

void LocalBannerView::destroy() {
  // Marked first, so that a load still pending fails its `finish` check and raises nothing.
  load_.destroy();
  onAdLoaded.clear();
  onAdFailedToLoad.clear();
}

std::optional<BannerStrip> LocalBannerView::strip() const {
  if (!load_.loaded()) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (hidden_) return std::nullopt;
  return BannerStrip{unitId_, size_, position_};
}

}  // namespace engine
