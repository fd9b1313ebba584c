#pragma once
// A placeholder promo component kept for scene data that names it: Show does nothing.

#include "engine/core/Component.h"

namespace game {

class TestPromo : public engine::Component {
 public:
  /// Does nothing.
  void Show() {}
};

}  // namespace game
