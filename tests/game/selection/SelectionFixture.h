#pragma once
// The selection screens loaded from their scene files, over the front end's test
// backends. Scene loads go through a source that records each name asked for with the
// stored "SelectedLevel" at that moment, and refuses the gameplay scene and the main menu
// (their systems and services are not here), so a test sees where a button leads without
// playing it.

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/state/GameConstant.h"
#include "game/state/Preferences.h"
#include "game/state/SceneCatalogue.h"
#include "game/state/StoredKeys.h"
#include "support/FrontEndFixture.h"

namespace engine::test {

class SelectionTest : public FrontEndTest {
 protected:
  /// Forwards to the scene files; records the loads and refuses "Gameplay" and "MainMenu".
  struct RecordingSource final : SceneSource {
    SceneSource* files = nullptr;
    SettingsStore* store = nullptr;
    std::vector<std::pair<std::string, int32_t>> asked;  ///< name, "SelectedLevel" then
    std::unique_ptr<PreparedScene> prepare(const std::string& name) override {
      asked.emplace_back(name, store->getInt(game::keys::SelectedLevel));
      if (name == game::SceneCatalogue::Gameplay || name == game::SceneCatalogue::MainMenu)
        return nullptr;
      return files->prepare(name);
    }
  };

  SelectionTest() {
    auto order = game::SceneCatalogue::buildOrder();
    world->scenes().setBuildList({order.begin(), order.end()});
    source.files = data.get();
    source.store = &store;
    world->scenes().setSource(&source);
    game::Preferences::resetInstanceForTests();
    game::GameConstant::resetForTests();
  }
  ~SelectionTest() override { game::Preferences::resetInstanceForTests(); }

  /// Runs `seconds` of game time in frames of kFrame.
  void run(double seconds) { frames(static_cast<int>(std::ceil(seconds / kFrame))); }
  /// Clicks a UI object as the mouse would, at its centre.
  void click(const std::string& path) { mouseClick(centre(path)); }
  void tapBack() {
    input.beginFrame();
    input.pressKey(Key::Back);
    world->frame(kFrame);
  }
  bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }
  std::string scene() const { return world->scenes().activeName(); }
  /// The last scene asked for ("" when none).
  std::string lastAsked() const { return source.asked.empty() ? "" : source.asked.back().first; }
  template <class T>
  T* component(const std::string& path) {
    Object* o = at(path);
    return o ? o->get<T>() : nullptr;
  }

  RecordingSource source;
};

}  // namespace engine::test
