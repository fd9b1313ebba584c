#include "engine/components/EngineComponents.h"

#include "engine/components/ui/UiComponents.h"
#include "engine/data/Registry.h"

namespace engine {

void registerEngineComponents(Registry& reg) {
  registerUiComponents(reg);
}

}  // namespace engine
