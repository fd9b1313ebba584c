#pragma once
// The police check-in point: each arriving policeman (tag "Policeman") counts in the
// game state, shows the next policeman of `policemen` and goes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Refs.h"

namespace engine {
class Animator;
}

namespace game {

class CheckInScript : public engine::Component {
 public:
  /// A listener of the DisablePoliceMan hook, taking the policeman index.
  using disablepoliceman = std::function<void(int index)>;
  /// Listeners by owner; the check-in components add theirs while enabled.
  struct Hook {
    void add(const void* owner, disablepoliceman f) { listeners.emplace_back(owner, std::move(f)); }
    void remove(const void* owner) {
      std::erase_if(listeners, [owner](const auto& l) { return l.first == owner; });
    }
    void raise(int index) const {
      auto copy = listeners;
      for (auto& l : copy) l.second(index);
    }
    std::vector<std::pair<const void*, disablepoliceman>> listeners;
  };
  static Hook DisablePoliceMan;

  /// The policemen shown one by one.
  std::vector<engine::ObjectRef> policemen;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(engine::Collider& other) override;
  /// Shows the policeman at position index - 1 when 1 <= index < policemen.size().
  void ActivatePoliceMan(int index);
  /// Hides the policeman at position index - 1 when 1 <= index < policemen.size().
  void DeactivatePoliceMan(int index);
};

}  // namespace game
