#include "game/promo/CrossPromo.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/promo/PromoDownload.h"
#include "game/promo/PromoLink.h"

namespace game {

engine::Routine CrossPromo::setThumb() {
  www = PromoDownload::thumbnail(thumbURL);
  if (txtTitle) txtTitle->text = promoText;
  if (!www) co_return;
  auto dl = www;
  auto arrived = PromoDownload::finished(*dl);
  co_await arrived;
}

void CrossPromo::goPromoGame() {
  PromoLink::open(link);
  closePromoGame();
}

void CrossPromo::requestMorvaAds() {
  selfMatches = 0;
  runStart();
}

void CrossPromo::showMorvaAds() {
  if (!network) return;
  // A thumbnail that failed (not an image, too large, timed out) has nothing to show:
  // it counts as not ready rather than showing an empty interstitial.
  if (!www || !www->done() || www->progress() < 1.0f) {
    engine::log("no ads available");
    return;
  }
  setCanvasEnabled(true);
  if (imgPromo512) imgPromo512->setPixels(std::make_shared<const engine::Image>(www->image()));
  setOpacity(1);
}

void CrossPromo::closePromoGame() {
  setOpacity(0);
  setCanvasEnabled(false);
  selfMatches = 0;
  runStart();
}

// A restart replaces the fetch in progress, so that one start consumes one rotation
// position. The thumbnail download itself stays in www until the next pick.
void CrossPromo::runStart() {
  stopFetch();
  engine::Object* parent = object().parent();
  thisCanv = parent ? parent->get<engine::Canvas>() : nullptr;
  if (!thisCanv && !warnedNoCanvas_) {
    engine::log("CrossPromo: " + object().path() + ": the parent object has no Canvas");
    warnedNoCanvas_ = true;
  }
  findElements();
  raiseCanvas();
  setCanvasEnabled(false);
  setOpacity(0);
  startFetch();
}

void CrossPromo::findElements() {
  if (!txtTitle)
    if (engine::Object* o = world().find("_t8t_title")) txtTitle = o->get<engine::Text>();
  if (!imgPromo512)
    if (engine::Object* o = world().find("_promo512")) imgPromo512 = o->get<engine::RawImage>();
}

// Every canvas at or above ours pushes ours one above it, in the order the world lists
// them; ours included, so the interstitial always ends strictly on top.
void CrossPromo::raiseCanvas() {
  engine::Canvas* mine = thisCanv.get();
  if (!mine) return;
  for (engine::Canvas* c : world().findAll<engine::Canvas>())
    if (c->sortingOrder >= mine->sortingOrder)
      mine->sortingOrder = c->sortingOrder + (c->sortingOrder < INT_MAX);
}

void CrossPromo::setCanvasEnabled(bool on) {
  if (engine::Canvas* c = thisCanv.get()) c->setEnabled(on);
}

}  // namespace game
