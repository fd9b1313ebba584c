#pragma once
// A runtime system (physics, navigation, animation, UI, audio, rendering) plugs into the
// frame order through these hooks. A World calls its systems in the order of their place
// below, whatever order they were made in.

namespace engine {

class World;

/// Where each kind of system runs in every hook of the frame, first to last. This list is
/// the one place that order is written.
enum class SystemOrder {
  AdNetwork,   // the ad network's events (before the game reads anything)
  Physics,     // the fixed steps' physics and contacts
  Navigation,  // agents move after the updates
  Animation,   // animators advance after the agents
  Window,      // the window's events and size, the frame shown
  Ui,          // layout and hit tests of the UI
  Audio,       // sources follow their objects and the master volume
  DrawProbe,   // tools that watch the draw (benchmarks), just before it
  Render,      // the draw
  AdScreen,    // the ad card and banners over the picture
  Other,       // anything else, last
};

class System {
 public:
  explicit System(SystemOrder order = SystemOrder::Other) : order_(order) {}
  virtual ~System() = default;
  /// Where this system runs among the systems of its world.
  SystemOrder order() const { return order_; }
  /// The world the system was added to, or nullptr.
  World* world() const { return world_; }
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

 private:
  friend class World;
  SystemOrder order_;
  World* world_ = nullptr;
};

}  // namespace engine
