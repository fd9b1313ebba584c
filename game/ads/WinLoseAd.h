#pragma once
// A marker on the result panels; no data, no behaviour.

#include "engine/core/Component.h"

namespace game {

class WinLoseAd : public engine::Component {};

}  // namespace game
