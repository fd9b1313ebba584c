#pragma once
// The scene manager: the build list, loads by name or position carried out at the end of
// the frame, and the active scene's name and position.
//
// Scene content comes from a SceneSource (the data layer reads scene files). A load is
// prepared (read and checked) before the current scene is touched: a load of a scene
// that is not in the build list, or whose data is broken, logs a line and keeps the
// current scene.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

/// A scene read and checked, ready to be created in a World.
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
  /// Creates the scene's objects (awake/onEnable run). Cannot fail: checks came before.
  virtual void create(World& world) = 0;
};

/// Reads scenes by name.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// Reads and checks a scene; nullptr (after one log line naming the fault) when broken.
  virtual std::unique_ptr<PreparedScene> prepare(const std::string& name) = 0;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}

  void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  void setSource(SceneSource* s) { source_ = s; }
  SceneSource* source() const { return source_; }
  /// The build position of a scene name, or -1.
  int positionOf(std::string_view name) const;

  /// Asks for a load by name at the end of this frame (a later request in the same frame wins).
  void load(std::string_view name);
  /// Asks for a load by build position at the end of this frame.
  void load(int position);
  /// Loads at once (start-up, tools, tests): returns false and keeps the current scene
  /// when the scene cannot be loaded.
  bool loadNow(const std::string& name);
  /// True when a load waits for the end of the frame.
  bool pending() const { return pending_.has_value(); }
  /// Carries out a pending load (World calls this at the end of the frame).
  void runPending();

  /// The active scene's name ("" before the first load).
  const std::string& activeName() const { return active_; }
  /// The active scene's build position (-1 when not in the build list).
  int activePosition() const { return positionOf(active_); }

 private:
  World& world_;
  std::vector<std::string> buildList_;
  SceneSource* source_ = nullptr;
  std::optional<std::string> pending_;
  std::string active_;
};

}  // namespace engine
