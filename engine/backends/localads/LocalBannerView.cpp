#include "engine/backends/localads/LocalBannerView.h"

#include "engine/backends/localads/LocalAdHub.h"

namespace engine {

LocalBannerView::LocalBannerView(std::weak_ptr<LocalAdHub> hub, std::string unitId, AdSize size,
                                 AdPosition position)
    : hub_(std::move(hub)), unitId_(std::move(unitId)), size_(size), position_(position) {}

void LocalBannerView::loadAd(const AdRequest&) {
  auto hub = hub_.lock();
  if (!hub) return;
  const std::uint64_t generation = load_.begin();
  if (!generation) return;
  LocalAdHub::LoadOutcome outcome = hub->decideLoad(unitId_);
  std::weak_ptr<LocalBannerView> self = weak_from_this();
  hub->events().post(outcome.delaySeconds, [self, generation, error = std::move(outcome.error)] {
    auto banner = self.lock();
    if (!banner || !banner->load_.finish(generation, !error)) return;
    if (error) {
      banner->onAdFailedToLoad.raise(*error);
    } else {
      banner->onAdLoaded.raise();
    }
  });
}

void LocalBannerView::show() {
  std::lock_guard lock(mutex_);
  hidden_ = false;
}

void LocalBannerView::hide() {
  std::lock_guard lock(mutex_);
  hidden_ = true;
}

void LocalBannerView::setPosition(AdPosition position) {
  std::lock_guard lock(mutex_);
  position_ = position;
}

void LocalBannerView::destroy() {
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
