/*
 * Drives the outfit screen by polling: start applies the stored outfit to the models and buttons,
 * and update then derives currentMom and the visible button from whether Mom2 is active. The
 * outfit handlers only write the stored choice, so the models do not change until start runs
 * again.
 */
#include "game/selection/shop.h"

#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"

namespace game {
namespace {

engine::SettingsStore& store() { return GameStore::get("shop"); }

void show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.get()) obj->setActive(on);
}

void setInteractable(const std::vector<engine::Handle<engine::Button>>& buttons, size_t i,
                     bool on) {
  if (i >= buttons.size()) return;
  if (engine::Button* b = buttons[i].get()) b->interactable = on;
}

}  // namespace

void shop::start() {
  // Tests for the key instead of the value, so a stored count of 0 is kept and not refilled to 3.
  if (!store().hasKey(keys::AdsCount)) store().setInt(keys::AdsCount, kFirstAdsCount);
  if (store().getInt(keys::mom, 0) != 1) return;
  if (mom.size() > 0) show(mom[0], false);
  if (mom.size() > 1) show(mom[1], true);
  setInteractable(button, 0, false);
  setInteractable(button, 1, true);
}

void shop::update() {
  const int32_t ads = store().getInt(keys::AdsCount, 0);
  if (engine::Text* text = AdsCountText.get()) text->text = std::to_string(ads);
  if (ads == 0) {
    show(WatchAdsBtn, false);
    return;
  }
  const engine::Object* blue = Mom2.get();
  if (blue && blue->activeSelf()) {
    show(WatchAdsBtn, true);
    show(Nextbtn, false);
    currentMom = 1;
  } else {
    currentMom = 0;
    show(WatchAdsBtn, false);
    show(Nextbtn, true);
  }
}

void shop::redmom() { store().setInt(keys::mom, 0); }

void shop::bluemom() { store().setInt(keys::mom, 1); }

void shop::play() {
  // Only red is written here; with blue on display the stored outfit stays as it was.
  if (currentMom == 0) redmom();
  show(loading1, true);
}

void shop::levels() { show(loading2, true); }

void shop::WatchAds() {}

void shop::OnAdReady(std::string) {}

void shop::OnAdError(std::string) {}

void shop::OnAdStarted(std::string) {}

void shop::ShowRewardedVideo() {}

}  // namespace game
