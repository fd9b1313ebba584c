#pragma once
// Puts the game together: services, the component registry, scene data, the build list
// and the World. The headless runner and the window loop both run a GameApp.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/InstallPaths.h"
#include "engine/core/World.h"
#include "engine/data/SceneData.h"

namespace engine {
class SettingsStore;
class DeviceService;
class InputService;
class WebService;
class XmlService;
class AnalyticsService;
class LocalAdNetwork;
}  // namespace engine

struct AppOptions {
  std::filesystem::path assetsDir;
  std::filesystem::path dataDir;
  std::string scene;                    // start here instead of build position 0
  std::optional<int> level;             // store under "SelectedLevel" and start "Gameplay"
  bool ads = false;                     // instantiate the AdStack template in the first scene
  std::filesystem::path buildSettings;  // "" = assets/build_settings.json
  std::filesystem::path cacheDir;       // rebuildable data; "" = dataDir/cache
};

struct GameSystems;  // physics, navigation, animation (GameApp.cpp)

class GameApp {
 public:
  explicit GameApp(const AppOptions& options);
  ~GameApp();

  /// Loads the first scene; false when it cannot be loaded.
  bool start();
  engine::World& world() { return *world_; }
  engine::SceneData& sceneData() { return *data_; }
  engine::SettingsStore& settings() { return *settings_; }
  /// True once the game asked to quit.
  bool quitRequested() const;

 private:
  // Build settings, web, ads and analytics services (before the World exists).
  void startOnlineServices();

  AppOptions options_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::DeviceService> device_;
  std::unique_ptr<engine::WebService> web_;
  std::unique_ptr<engine::XmlService> xml_;
  std::unique_ptr<engine::LocalAdNetwork> ads_;
  std::unique_ptr<engine::AnalyticsService> analytics_;
  std::unique_ptr<engine::InputService> input_;
  std::unique_ptr<GameSystems> systems_;  // services outlive world_, its systems do not
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::SceneData> data_;
};

/// The data folder: --data-dir, else $XDG_DATA_HOME/familyday, else ~/.local/share/familyday.
std::filesystem::path resolveDataDir(const std::string& override);
/// The cache folder (rebuildable data): DIR/cache for --data-dir DIR, else
/// $XDG_CACHE_HOME/familyday, else ~/.cache/familyday.
std::filesystem::path resolveCacheDir(const std::string& dataDirOverride);
/// The build list: the catalogue's scenes in order, then every other scene file, sorted.
std::vector<std::string> buildList(const engine::SceneData& data);
/// Registers every component type (runtime and game) in the process-wide registry.
void registerAllComponents();
