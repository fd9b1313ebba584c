#pragma once
// A rewarded ad of the local ad network: a card that counts down (real time) and earns
// its reward at 0; closing it earlier earns nothing.

#include <memory>
#include <string>

#include "engine/backends/localads/LocalAdLoad.h"
#include "engine/services/ads.h"

namespace engine {

class LocalAdHub;

class LocalRewardedAd final : public RewardedAd,
                                  public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  LocalRewardedAd(std::weak_ptr<LocalAdHub> hub, std::string unitId);

  void loadAd(const AdRequest& request) override;
  bool isLoaded() const override { return load_.loaded(); }
  void show() override;
  void destroy() override;

 private:
  std::weak_ptr<LocalAdHub> hub_;
  const std::string unitId_;
  LocalAdLoad load_;
};

}  // namespace engine
