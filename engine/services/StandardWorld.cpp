#include "engine/services/StandardWorld.h"

#include "engine/data/Registry.h"
#include "engine/services/services.h"
#include "engine/services/settings.h"

namespace engine {

WorldContext standardWorldContext() {
  WorldContext c;
  c.types = &Registry::instance();
  c.commitFrame = [] {
    if (SettingsStore* st = services().settings) st->endFrame();
  };
  return c;
}

}  // namespace engine
