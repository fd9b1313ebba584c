#include "game/level/FromLevelSix.h"

#include "engine/core/Object.h"
#include "engine/services/services.h"
#include "engine/services/settings.h"
#include "game/state/StoredKeys.h"

namespace game {

void FromLevelSix::start() {
  auto* s = engine::services().settings;
  int n = s ? s->getInt(keys::forestLevelNumber, keys::defaults::forestLevelNumber)
            : keys::defaults::forestLevelNumber;
  object().setActive(upperLimit < static_cast<float>(n));
}

}  // namespace game
