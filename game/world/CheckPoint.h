#pragma once
// A course checkpoint: the course vehicle (tag "bicycle") touching it plays the checkpoint
// sound and makes it vanish; one the vehicle has passed by more than 15 m along -z removes
// itself.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CheckPoint : public engine::Component {
 public:
  /// A listener of touched checkpoints: no arguments, nothing returned.
  using checkPoint = std::function<void()>;
  /// The listeners raised on every touched checkpoint, in the order added.
  struct Event {
    /// Adds a listener; returns its id for remove().
    int add(checkPoint f);
    /// Removes the listener with this id (no effect for an unknown id).
    void remove(int id);
    /// True when at least one listener is added.
    bool empty() const { return listeners.empty(); }
    void raise() const;
    std::vector<std::pair<int, checkPoint>> listeners;
    int next = 1;
  };
  static Event OnCheckPointEnter;

  /// The course vehicle, found at start (tag "bicycle").
  engine::ObjectRef Player;
  /// The object named "Checkpoint Sound", found at start.
  engine::ObjectRef checkpointsound;
  /// How many times this checkpoint asked the sound object's audio source to play.
  int soundsPlayed = 0;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
