#pragma once
// One step of a household level's task, as the level's task table lists it. A task is a
// row of steps run left to right; a level's task table has one row per TaskCounter. The
// steps name the level script's fields ("BagInHand", or "TaskObjects[1]" for an entry
// of a list field); LevelScript::RunTask runs them.

#include <string_view>
#include <vector>

namespace game {

struct TaskStep {
  enum class Kind {
    Place,          // the mother onto the current task's spot (Manager::SetPosRot)
    PlaceAt,        // the mother onto the spot object `name`, keeping her own height
    Play,           // the mother's animation switches to the state `name`
    Wait,           // `seconds` of game time pass
    Show,           // the object `name` is activated
    Hide,           // the object `name` is deactivated
    SendOff,        // character `name` follows: its follower behaviour and agent switch on
    MakeTrigger,    // character `name`'s box collider becomes a trigger volume
    IntoCar,        // character `name`'s get-into-car trigger switches on
    StandUp,        // sleeping child `name` plays "Standup" and stands on the household floor
    StartAnimator,  // the animation controller of `name` is enabled
    SetCarrying,    // the manager's Carrying flag is set
    ClearCarrying,  // the manager's Carrying flag is cleared
    SetNextIsLast,  // the manager's NextisLast flag is set
    HideCarUI,      // the manager's CarUI is hidden
    Complete,       // the level completes by its task path (Manager::LevelCompleteMethod)
  };
  Kind kind;
  /// A field of the level script, or the animation state of Play.
  std::string_view name = {};
  /// Seconds of game time, for Wait.
  double seconds = 0.0;
};

/// The steps of one task.
using TaskRow = std::vector<TaskStep>;
/// A level's tasks; row k is the task run when TaskCounter is k.
using TaskTable = std::vector<TaskRow>;

/// The words the task tables are written in.
namespace task {
using K = TaskStep::Kind;
constexpr TaskStep place() { return {K::Place}; }
constexpr TaskStep placeAt(std::string_view spot) { return {K::PlaceAt, spot}; }
constexpr TaskStep play(std::string_view state) { return {K::Play, state}; }
constexpr TaskStep wait(double seconds) { return {K::Wait, {}, seconds}; }
constexpr TaskStep show(std::string_view field) { return {K::Show, field}; }
constexpr TaskStep hide(std::string_view field) { return {K::Hide, field}; }
constexpr TaskStep sendOff(std::string_view field) { return {K::SendOff, field}; }
constexpr TaskStep makeTrigger(std::string_view field) { return {K::MakeTrigger, field}; }
constexpr TaskStep intoCar(std::string_view field) { return {K::IntoCar, field}; }
constexpr TaskStep standUp(std::string_view field) { return {K::StandUp, field}; }
constexpr TaskStep startAnimator(std::string_view field) { return {K::StartAnimator, field}; }
constexpr TaskStep carrying(bool on) { return {on ? K::SetCarrying : K::ClearCarrying}; }
constexpr TaskStep nextIsLast() { return {K::SetNextIsLast}; }
constexpr TaskStep hideCarUI() { return {K::HideCarUI}; }
constexpr TaskStep complete() { return {K::Complete}; }
}  // namespace task

}  // namespace game
