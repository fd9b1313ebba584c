/*
 * Each step looks the manager up afresh, so ShowAd still hides the overlay if the manager has gone
 * during the half second between.
 */
#include "game/ads/AdShowwwww.h"

#include "game/ads/AdsManager.h"

namespace game {

void AdShowwwww::onEnable() {
  auto* ads = AdsManager::instance.get();
  if (!ads || !ads->isMenuAdReadyToShow()) return;
  if (auto* overlay = viewingAd.get()) overlay->setActive(true);
  invoke("ShowAd", 0.5);
}

void AdShowwwww::ShowAd() {
  if (auto* ads = AdsManager::instance.get()) ads->showChartBoostInterstial();
  if (auto* overlay = viewingAd.get()) overlay->setActive(false);
}

}  // namespace game
