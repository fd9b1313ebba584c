#include "game/GameComponents.h"

#include "game/ads/AdsComponents.h"
#include "game/analytics/AnalyticsComponents.h"
#include "game/course/CourseComponents.h"
#include "game/level/LevelComponents.h"
#include "game/promo/PromoComponents.h"
#include "game/selection/SelectionComponents.h"
#include "game/ui/UiComponents.h"
#include "game/vehicles/VehicleComponents.h"
#include "game/world/WorldComponents.h"

namespace game {

// Each folder keeps the table of its own components; this only names the folders.
void registerGameComponents(engine::Registry& reg) {
  registerUiComponents(reg);
  registerWorldComponents(reg);
  registerAdsComponents(reg);
  registerAnalyticsComponents(reg);
  registerLevelComponents(reg);
  registerVehicleComponents(reg);
  registerCourseComponents(reg);
  registerPromoComponents(reg);
  registerSelectionComponents(reg);
}

}  // namespace game
