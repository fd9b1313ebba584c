#pragma once
// A marker on the ad stack; no data, no behaviour.

#include "engine/core/Component.h"

namespace game {

class FindAdsPluginFolder : public engine::Component {};

}  // namespace game
