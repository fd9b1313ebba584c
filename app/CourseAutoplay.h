#pragma once
// The course autoplayer: rides a vehicle-mode course ("GamePlayForest", "Train_Mode",
// "HeliCopterMode") to its finish as a player would, through the vehicle's keys only: the
// throttle held, steering back to the middle of the road ahead, and in the helicopter
// climbing to cruising height first. It never calls the game's operations and never moves
// the vehicle by hand.
//
// The run ends with 0 when the ride is finished, 1 when it failed (a stone, a bullet, a
// fall) or when the vehicle makes no headway for a while, with one log line saying why.

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "app/HeadlessRunner.h"

class GameApp;

namespace engine {
class Object;
}

class CourseAutoplay {
 public:
  CourseAutoplay(GameApp& app, ScriptInputHooks hooks);
  /// One frame's decisions, before the frame runs; the exit code once the run is over.
  std::optional<int> step();
  /// True for the scenes this autoplayer rides.
  static bool rides(const std::string& scene);

 private:
  std::optional<int> finish(int code, const std::string& why);
  void hold(const std::string& key, bool down);
  void releaseAll();
  void ride(engine::Object& vehicle);
  void fly(engine::Object& vehicle);

  GameApp& app_;
  ScriptInputHooks hooks_;
  long frames_ = 0;
  long lastProgressFrame_ = 0;
  float bestZ_ = 1e9f;
  glm::vec3 lastPosition_{0.0f};
  bool held_[6] = {};
};
