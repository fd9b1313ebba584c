/*
 * Builds the game in dependency order and takes it down in an order of its own. The constructor
 * registers the component types, makes settings, device and input, then the online services, then
 * the World with its systems and scene source. Services are shared as raw pointers through
 * engine::services() while GameApp and GameSystems own them, so an owner must outlive whatever
 * still uses its pointer. start() runs on the finished object and picks and loads the first scene.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <cstdlib>

#include "app/LazyWebService.h"
#include "engine/backends/analytics/FileAnalytics.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/localads/LocalAdNetwork.h"
#include "engine/backends/pugixml/PugiXmlService.h"
#include "engine/backends/recast/RecastNavigationService.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/backends/system/SystemDeviceService.h"
#include "engine/components/EngineComponents.h"
#include "engine/components/animation/AnimationSystem.h"
#include "engine/components/navigation/NavigationSystem.h"
#include "engine/components/physics/PhysicsSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Registry.h"
#include "engine/services/DeviceService.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/StandardWorld.h"
#include "engine/services/WebService.h"
#include "game/GameComponents.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BuildSettings.h"
#include "game/promo/PromoSettings.h"
#include "game/state/Preferences.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"

namespace fs = std::filesystem;

// The physics and navigation services and the systems that run them in the World's frame.
struct GameSystems {
  // Both services are made with the struct itself; the three systems stay null until install() is
  // given a World.
  std::unique_ptr<engine::PhysicsService> physics = engine::makeBulletPhysics();
  std::unique_ptr<engine::NavigationService> navigation = engine::makeRecastNavigation();
  std::unique_ptr<engine::PhysicsSystem> physicsSystem;
  std::unique_ptr<engine::NavigationSystem> navigationSystem;
  std::unique_ptr<engine::AnimationSystem> animationSystem;
  // Publishes the two services before it makes the systems, so that a system can find them from
  // its constructor on. The systems hold on to this World, so removeSystems() has to run before
  // the World goes.
  void install(engine::World& w) {
    engine::services().physics = physics.get();
    engine::services().navigation = navigation.get();
    physicsSystem = std::make_unique<engine::PhysicsSystem>(w);
    navigationSystem = std::make_unique<engine::NavigationSystem>(w);
    animationSystem = std::make_unique<engine::AnimationSystem>(w);
  }
  void removeSystems() {
    // The reverse of the order in install(). The services stay alive here: the World is destroyed
    // next, and only then the struct with its services.
    animationSystem.reset();
    navigationSystem.reset();
    physicsSystem.reset();
  }
};

fs::path resolveDataDir(const std::string& override) {
  // An override is taken as it is, with no folder added: "/tmp/x" stays "/tmp/x".
  if (!override.empty()) return override;
  // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
  // /data/familyday.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "familyday";
  const char* home = std::getenv("HOME");
  // Without a HOME the path becomes ./.local/share/familyday, relative to the working directory.
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "familyday";
}

fs::path resolveCacheDir(const std::string& dataDirOverride) {
  // Keeps the cache inside the chosen data folder, so "/tmp/x" gives "/tmp/x/cache" and the user's
  // normal cache folder is left alone.
  if (!dataDirOverride.empty()) return fs::path(dataDirOverride) / "cache";
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return fs::path(x) / "familyday";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".cache" / "familyday";
}

void registerAllComponents() {
  engine::Registry& reg = engine::Registry::instance();
  engine::registerEngineComponents(reg);
  game::registerGameComponents(reg);
}

std::vector<std::string> buildList(const engine::SceneData& data) {
  std::vector<std::string> list;
  for (auto n : game::SceneCatalogue::buildOrder()) list.emplace_back(n);
  // Appends only names not yet listed, so a catalogue scene that also has a file appears once.
  // Catalogue A, B with files A, B, C gives A, B, C, and the catalogue's positions do not shift
  // when files are added.
  for (auto& n : data.sceneNames())
    if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
  return list;
}

GameApp::GameApp(const AppOptions& options) : options_(options) {
  // Comes first because the scene data made below is handed this registry.
  registerAllComponents();
  settings_ = engine::openSqliteSettings(options_.dataDir / "settings.db");
  device_ = engine::makeSystemDeviceService();
  // The built-in version is a default; startOnlineServices() replaces it when the build settings
  // name one.
  device_->setAppVersion(FD_VERSION);
  engine::services().settings = settings_.get();
  engine::services().device = device_.get();
  input_ = std::make_unique<engine::InputService>();
  engine::services().input = input_.get();
  input_->loadBindings(*settings_);  // keys the player rebound
  // Needs device_, which it configures, and must come before the World, which is given ads_ as a
  // system below.
  startOnlineServices();
  world_ = std::make_unique<engine::World>(engine::standardWorldContext());
  // The World gets a raw pointer and GameApp keeps ownership, which is why the destructor drops
  // world_ before ads_.
  world_->addSystem(ads_.get());
  ads_->followFrames();  // ad events keyed to frames: runs repeat to the line
  // Baked navigation meshes are kept between runs; a changed scene bakes afresh.
  const fs::path cache = options_.cacheDir.empty() ? options_.dataDir / "cache" : options_.cacheDir;
  engine::setNavBakeCacheDir(cache / "navmesh");
  systems_ = std::make_unique<GameSystems>();
  systems_->install(*world_);
  data_ = std::make_unique<engine::SceneData>(options_.assetsDir, engine::Registry::instance());
  // The scene manager is given a raw pointer too, so data_ must stay in place as long as scenes
  // are loaded.
  world_->scenes().setSource(data_.get());
  world_->scenes().setBuildList(buildList(*data_));
}

void GameApp::startOnlineServices() {
  fs::path file = options_.buildSettings.empty() ? options_.assetsDir / "build_settings.json"
                                                 : options_.buildSettings;
  engine::Result<game::BuildSettings> read = game::BuildSettings::load(file);
  if (!read) engine::log(read.error().message);
  // A file that fails to load is logged and default settings take its place, so the game still
  // starts. The promo settings below follow the same rule.
  game::BuildSettings build = read.value_or(game::BuildSettings{});
  if (!build.appVersion.empty()) device_->setAppVersion(build.appVersion);
  device_->setPackageId(build.packageId);
  web_ = std::make_unique<LazyWebService>();  // the web module opens at the first request
  ads_ = engine::LocalAdNetwork::fromFile(options_.assetsDir / "ads" / "network.json");
  // Analytics is given the raw web pointer, so web_ must exist before this and be released after
  // analytics_.
  analytics_ = std::make_unique<engine::FileAnalytics>(
      engine::FileAnalyticsOptions{.file = options_.dataDir / "analytics.jsonl",
                                   .collectorAddress = build.collectorAddress,
                                   .web = web_.get()});
  engine::services().web = web_.get();
  xml_ = engine::makePugiXmlService();
  engine::services().xml = xml_.get();
  // The promo feed's keys live in the same file; its store scheme is the one extra
  // scheme the device may open.
  engine::Result<game::PromoSettings> readPromo = game::PromoSettings::load(file);
  if (!readPromo) engine::log(readPromo.error().message);
  game::PromoSettings promo = readPromo.value_or(game::PromoSettings{});
  device_->setStoreScheme(promo.storeScheme);
  // The move empties promo, so its store scheme is read before this. The same holds for build,
  // which is handed over last.
  game::PromoSettings::setCurrent(std::move(promo));
  engine::services().ads = ads_.get();
  engine::services().analytics = analytics_.get();
  game::BuildSettings::setCurrent(std::move(build));
}

// The systems go first, then the World, then the physics and navigation services. The settings are
// written out while the store is still open, and the remaining members are released after the body
// has run.
GameApp::~GameApp() {
  systems_->removeSystems();
  world_.reset();
  systems_.reset();
  // The uploader and the ad network stop before the web service they may still use.
  analytics_.reset();
  ads_.reset();
  web_.reset();
  if (settings_) settings_->flush();
  game::Preferences::resetInstanceForTests();
  // Clears the shared pointers, so that none is left pointing at a service this object destroys.
  engine::services() = {};
}

bool GameApp::quitRequested() const { return device_->quitRequested(); }

bool GameApp::start() {
  std::string first = world_->scenes().buildList().front();
  // A level wins over a scene when both are given. The option is tested for presence, not value,
  // so level 0 counts as given.
  if (options_.level) {
    settings_->setInt(game::keys::SelectedLevel, *options_.level);
    // Stored before the load below, so that code run while the scene loads already finds the
    // chosen level.
    settings_->flush();
    first = std::string(game::SceneCatalogue::Gameplay);
  } else if (!options_.scene.empty()) {
    first = options_.scene;
  }
  if (!world_->scenes().loadNow(first)) return false;
  // The main menu makes the ad stack itself; --ads gives one to a run started elsewhere.
  if (options_.ads && !game::AdsManager::instance.get()) {
    const engine::Template* stack = data_->findTemplate("AdStack");
    // A missing template makes the start fail even though the scene has already been loaded.
    if (!stack) return false;
    data_->instantiate(*world_, *stack, glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr);
  }
  return true;
}
