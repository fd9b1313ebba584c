#pragma once
// A full-screen ad of the local ad network: a card with a close action. A rewarded card
// also counts down (real time) and earns its reward at 0; closing it earlier earns
// nothing.

#include <memory>
#include <string>

#include "engine/backends/localads/LocalAdLoad.h"
#include "engine/services/AdsService.h"

namespace engine {

class LocalAdHub;

class LocalFullScreenAd final : public FullScreenAd,
                                public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  LocalFullScreenAd(std::weak_ptr<LocalAdHub> hub, FullScreenKind kind, std::string unitId);

  void loadAd(const AdRequest& request) override;
  bool isLoaded() const override { return load_.loaded(); }
  void show() override;
  void destroy() override;

 private:
  // Raises `event` on the network's thread, unless the ad is gone by then.
  template <class... Args>
  static void post(const std::weak_ptr<LocalAdHub>& hub, std::weak_ptr<LocalFullScreenAd> self,
                   AdEvent<Args...> FullScreenAd::*event, Args... args);

  std::weak_ptr<LocalAdHub> hub_;
  const FullScreenKind kind_;
  const std::string unitId_;
  LocalAdLoad load_;
};

}  // namespace engine
