#pragma once
// Tells the player, on screen, while progress is not reaching the disk: a strip along the
// bottom edge, over every scene, that reads "Progress is not being saved: REASON" for as
// long as the settings store reports a saving problem (saving off for the session, or the
// last commit failed), and goes away when saving works again.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace engine {
class Object;
class SettingsStore;
class World;
}  // namespace engine

namespace game {

class SavingNotice final : public engine::System {
 public:
  /// Above the game's canvases, below the ad card.
  static constexpr int kSortingOrder = 29000;
  /// The text shown before the store's reason.
  static constexpr const char* kPrefix = "Progress is not being saved: ";

  /// `store` must outlive this system; adds itself to `world`.
  SavingNotice(engine::World& world, const engine::SettingsStore& store);
  ~SavingNotice() override;
  SavingNotice(const SavingNotice&) = delete;
  SavingNotice& operator=(const SavingNotice&) = delete;

  /// Brings the strip in line with the store now (the frame does this after late update).
  void sync();
  void afterLateUpdate() override { sync(); }

 private:
  engine::Object* build();

  engine::World& world_;
  const engine::SettingsStore& store_;
  engine::Handle<engine::Object> root_;
  std::string shown_;  // the reason on screen, empty while hidden
};

}  // namespace game
