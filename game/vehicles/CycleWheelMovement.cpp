/*
 * The selection is resolved once in start(), which walks each model's tree to switch its
 * renderers. After that, update() only copies rotations from the rig to the visible wheels,
 * skipping a pair when either end is missing.
 */
#include "game/vehicles/CycleWheelMovement.h"

#include <optional>

#include "engine/components/render/MeshRenderer.h"
#include "game/state/GameConstant.h"
#include "game/vehicles/ChosenEntry.h"

namespace game {

void CycleWheelMovement::start() { showBikeMesh(); }

void CycleWheelMovement::showBikeMesh() {
  std::optional<std::size_t> chosen =
      chosenEntry(GameConstant::currentBike, bikes.size(), "CycleWheelMovement: currentBike");
  // An optional equals i only when it holds that value, so one entry is shown and the rest are
  // hidden.
  for (std::size_t i = 0; i < bikes.size(); ++i) HideMesh(bikes[i].get(), chosen == i);
}

void CycleWheelMovement::HideMesh(engine::Object* node, bool show) {
  if (!node) return;
  auto* renderer = node->get<engine::MeshRenderer>();
  if (renderer && node->name() != "steer") {
    renderer->setEnabled(show);
    if (node->name() == "cycleHandle") renderer->setEnabled(false);
  }
  // Outside the renderer test, so the walk also passes through nodes that have no renderer.
  for (const auto& child : node->children()) HideMesh(child.get(), show);
}

void CycleWheelMovement::update() {
  if (engine::Object* w = WheelBack.get(); w && cycleWheelBack)
    cycleWheelBack->setRotation(w->rotation());
  if (engine::Object* w = WheelFront.get(); w && cycleWheelFront)
    cycleWheelFront->setRotation(w->rotation());
}

}  // namespace game
