/*
 * Reads the stored number once and sets each listed body active or inactive to match.
 */
#include "game/vehicles/TruckChoice.h"

#include <optional>

#include "engine/services/SettingsStore.h"
#include "game/state/GameStore.h"
#include "game/state/StoredKeys.h"
#include "game/vehicles/ChosenEntry.h"

namespace game {

void TruckChoice::awake() {
  const int32_t n =
      GameStore::get("TruckChoice").getInt(keys::SelectedTruck, keys::defaults::SelectedTruck);
  std::optional<std::size_t> chosen =
      chosenEntry(n, trucks.size(), "TruckChoice: \"SelectedTruck\"");
  // Every entry is written, so the active flags set in the scene do not matter.
  for (std::size_t i = 0; i < trucks.size(); ++i)
    if (engine::Object* t = trucks[i].get()) t->setActive(chosen == i);
}

}  // namespace game
