#pragma once
// A runtime system (physics, navigation, animation, UI, audio, rendering) plugs into the
// frame order through these hooks. Systems run in the order they were added.

namespace engine {

class System {
 public:
  virtual ~System() = default;
  /// Step 1: read input.
  virtual void beginFrame() {}
  /// Step 3, inside each fixed step, after the components' fixedUpdate: e.g. a physics step
  /// and the delivery of its contacts.
  virtual void fixedStep(float dt) { (void)dt; }
  /// After step 5 (updates), before routines: e.g. agents and animators advance.
  virtual void afterUpdate(float dt) { (void)dt; }
  /// After step 7 (late updates).
  virtual void afterLateUpdate() {}
  /// Step 8: draw.
  virtual void render() {}
  /// Step 9, after destructions and a scene load.
  virtual void endFrame() {}
  /// A scene was just created (before its first frame): e.g. bake its navigation mesh.
  virtual void sceneLoaded() {}
};

}  // namespace engine
