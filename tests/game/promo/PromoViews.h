#pragma once
// Builds promo views in code the way a scene file lays them out: a canvas root, the
// view's object with its canvas group, a caption and a picture element.

#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/Text.h"
#include "engine/core/World.h"
#include "game/promo/CrossPromo.h"
#include "game/promo/PromoBanner.h"
#include "game/promo/PromoIcon.h"

namespace fdtest {

/// An icon or a banner with its elements.
template <class View>
struct Tile {
  engine::Object* object;
  View* view;
  engine::Text* caption;
  engine::RawImage* picture;
};

template <class View>
Tile<View> makeTile(engine::World& w) {
  engine::Object* canvas = w.create("PromoCanvas");
  canvas->addComponent<engine::Canvas>();
  engine::Object* o = w.create("Promo", canvas);
  o->addComponent<engine::CanvasGroup>();
  auto* caption = w.create("Name", o)->addComponent<engine::Text>();
  auto* picture = w.create("Picture", o)->addComponent<engine::RawImage>();
  auto* view = o->addComponent<View>();
  if constexpr (std::is_same_v<View, game::PromoIcon>) {
    view->gameName = caption;
  } else {
    view->bannerText = caption;
  }
  view->promoImage = picture;
  return {o, view, caption, picture};
}

/// The interstitial with its canvas, title and picture found by their names.
struct Interstitial {
  engine::Object* object;
  game::CrossPromo* view;
  engine::Canvas* canvas;
  engine::Text* title;
  engine::RawImage* picture;
};

inline Interstitial makeInterstitial(engine::World& w, int sortingOrder = 0) {
  engine::Object* root = w.create("InterstitialCanvas");
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  engine::Object* o = w.create("CrossPromo", root);
  o->addComponent<engine::CanvasGroup>();
  auto* title = w.create("_t8t_title", o)->addComponent<engine::Text>();
  auto* picture = w.create("_promo512", o)->addComponent<engine::RawImage>();
  auto* view = o->addComponent<game::CrossPromo>();
  return {o, view, canvas, title, picture};
}

}  // namespace fdtest
