#pragma once
// Advances every enabled Animator of active objects by the frame's game time, after the
// components' per-frame calls (frame order step 5). One per World; animators find it
// through their world.

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;
class World;

class AnimationSystem : public System {
 public:
  /// Adds itself to `world`, whose components find it through world.system<AnimationSystem>().
  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void afterUpdate(float dt) override;

  void add(Animator& a);
  void remove(Animator& a);

 private:
  World& world_;
  std::vector<Animator*> animators_;
};

}  // namespace engine
