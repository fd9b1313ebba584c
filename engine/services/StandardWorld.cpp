/*
 * Builds the context from the process-wide registry and services table.
 */
#include "engine/services/StandardWorld.h"

#include "engine/data/Registry.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

namespace engine {

WorldContext standardWorldContext() {
  WorldContext c;
  c.types = &Registry::instance();
  c.commitFrame = [] {
    // Looked up at every commit, so a store installed later counts.
    if (SettingsStore* st = services().settings) st->endFrame();
  };
  return c;
}

}  // namespace engine
