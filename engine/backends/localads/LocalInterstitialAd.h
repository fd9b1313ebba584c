#pragma once
// An interstitial of the local ad network: a full-screen card with a close action.

#include <memory>
#include <string>

#include "engine/backends/localads/LocalAdLoad.h"
#include "engine/services/ads.h"

namespace engine {

class LocalAdHub;

class LocalInterstitialAd final : public InterstitialAd,
                                  public std::enable_shared_from_this<LocalInterstitialAd> {
 public:
  LocalInterstitialAd(std::weak_ptr<LocalAdHub> hub, std::string unitId);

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
