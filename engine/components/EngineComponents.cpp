#include "engine/components/EngineComponents.h"

#include "engine/data/Registry.h"

namespace engine {

void registerEngineComponents(Registry& reg) {
  (void)reg;
}

}  // namespace engine
