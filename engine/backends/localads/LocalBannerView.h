#pragma once
// A banner of the local ad network: a strip at its position once loaded, unless hidden.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/backends/localads/LocalAdLoad.h"
#include "engine/services/AdsService.h"

namespace engine {

class LocalAdHub;

class LocalBannerView final : public BannerView,
                              public std::enable_shared_from_this<LocalBannerView> {
 public:
  LocalBannerView(std::weak_ptr<LocalAdHub> hub, std::string unitId, AdSize size,
                  AdPosition position);

  void loadAd(const AdRequest& request) override;
  void show() override;
  void hide() override;
  void setPosition(AdPosition position) override;
  void destroy() override;

  /// The strip it draws, while loaded, shown and not destroyed. Any thread.
  std::optional<BannerStrip> strip() const;

 private:
  std::weak_ptr<LocalAdHub> hub_;
  const std::string unitId_;
  const AdSize size_;
  LocalAdLoad load_;
  mutable std::mutex mutex_;
  AdPosition position_;
  bool hidden_ = false;
};

}  // namespace engine
