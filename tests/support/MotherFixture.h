#pragma once
// The walking mother on a floor: character controller, motor, animator and (when asked)
// movement, a camera looking along +z, and a level manager with a settings store.

#include <memory>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/components/animation/Animator.h"
#include "engine/services/InputService.h"
#include "game/level/CharacterMovement.h"
#include "game/level/Manager.h"
#include "game/vehicles/MotorFunctions.h"
#include "support/ComponentsFixture.h"

namespace game::test {

class MotherTest : public engine::test::ComponentsTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  MotherTest() {
    engine::services().input = &input;
    engine::services().settings = &store;
    floor();
    camera = make("Main Camera", {0, 3, -6});
    managerObject = make("Manager", {0, 0, 0});
    panel = make("Complete", {0, 0, 0}, managerObject);
    panel->setActive(false);
    manager = managerObject->addComponent<Manager>();
    manager->Complete = panel;
  }
  ~MotherTest() override {
    engine::services().input = nullptr;
    engine::services().settings = nullptr;
  }

  /// The mother with her feet at `feet`; with `movement` false only the motor drives her.
  void makeMother(glm::vec3 feet, bool movement = true) {
    mother = make("Mother", feet);
    mother->setTag("Player");
    controller = mother->addComponent<engine::CharacterController>();
    controller->radius = 0.4f;
    controller->height = 1.8f;
    controller->center = {0, 0.9f, 0};
    controller->refresh();
    motor = mother->addComponent<MotorFunctions>();
    anim = mother->addComponent<engine::Animator>();
    anim->controller.name = "mother";
    anim->load();
    if (movement) this->movement = mother->addComponent<CharacterMovement>();
  }

  void run(int n, float dt = kFrame) { frames(n, dt); }

  engine::InputService input;
  engine::MemorySettingsStore store;
  engine::Object* camera = nullptr;
  engine::Object* managerObject = nullptr;
  engine::Object* panel = nullptr;
  Manager* manager = nullptr;
  engine::Object* mother = nullptr;
  engine::CharacterController* controller = nullptr;
  MotorFunctions* motor = nullptr;
  engine::Animator* anim = nullptr;
  CharacterMovement* movement = nullptr;
};

}  // namespace game::test
