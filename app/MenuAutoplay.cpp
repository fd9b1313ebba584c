/*
 * Decides one frame at a time by the active scene's name: menu scenes get button presses by label,
 * the grid gets the lowest unplayed number, and Gameplay is passed to a level autoplayer. step()
 * returns nothing while the run goes on and an exit code once it ends. cooldown_ spaces the
 * presses, while idleFrames_ and doneFrames_ end a run that is stuck.
 */
#include "app/MenuAutoplay.h"

#include <charconv>

#include "app/GameApp.h"
#include "engine/components/ui/Button.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/state/StoredKeys.h"

namespace {

// Frames the menus may go without offering a level before the player gives up (a minute).
constexpr long kIdleLimit = 3600;
// Frames between two presses on the menus, as a person would take.
constexpr int kPressPause = 20;

// The button's own text wins; otherwise the first direct child with an active text counts. Deeper
// descendants are not searched, and a button without text gives an empty label.
std::string labelOf(const engine::Object& button) {
  if (auto* t = button.get<engine::Text>()) return t->text;
  for (auto& ch : button.children())
    if (auto* t = ch->get<engine::Text>(); t && ch->activeInHierarchy()) return t->text;
  return {};
}

// A level button's number: a label that is a whole number from 1 to 10.
std::optional<int> levelNumber(const std::string& label) {
  int n = 0;
  auto r = std::from_chars(label.data(), label.data() + label.size(), n);
  // The parse must consume the whole label: "7" gives 7, while "7 x", "Level 7", "0" and "11" give
  // nothing.
  if (r.ec != std::errc() || r.ptr != label.data() + label.size() || n < 1 || n > 10) return {};
  return n;
}

}  // namespace

MenuAutoplay::MenuAutoplay(GameApp& app, ScriptInputHooks hooks, int levels)
    : app_(app), hooks_(std::move(hooks)), levels_(levels) {}

std::optional<int> MenuAutoplay::finish(int code, const std::string& why) {
  engine::log(std::string("autoplay: ") + (code == 0 ? "done: " : "gave up: ") + why);
  return code;
}

std::vector<MenuAutoplay::Shown> MenuAutoplay::shownButtons() const {
  std::vector<Shown> out;
  for (engine::Button* b : app_.world().findAll<engine::Button>())
    if (b->isActiveAndEnabled() && b->interactable)
      out.push_back({b->object().path(), labelOf(b->object())});
  return out;
}

bool MenuAutoplay::pressLabel(const std::string& label) {
  for (const Shown& b : shownButtons()) {
    if (b.label != label) continue;
    // Set before the click, so a refused click waits too. A press at frame 100 leaves 101 to 120
    // idle, and the next can come at 121 if the scene stays the same.
    cooldown_ = kPressPause;
    if (hooks_.click && hooks_.click(b.path)) return true;
    engine::log("autoplay: the button \"" + label + "\" took no click");
    return false;
  }
  return false;
}

std::optional<int> MenuAutoplay::step() {
  const std::string& scene = app_.world().scenes().activeName();
  // A new scene restarts the frame count, so its first frame is number 1, which inLevel relies on,
  // and holds back the first press.
  if (scene != scene_) {
    scene_ = scene;
    sceneFrames_ = 0;
    cooldown_ = kPressPause;
  }
  ++sceneFrames_;
  if (scene == "Gameplay") {
    idleFrames_ = 0;
    return inLevel();
  }
  if (++idleFrames_ > kIdleLimit)
    return finish(1,
                  "the menus offered no open level for a minute (last in the " + scene + " scene)");
  if (cooldown_ > 0) return --cooldown_, std::nullopt;
  if (scene == "Splash") {
    pressLabel("Accept and play");  // the privacy policy, on a first launch
  } else if (scene == "MainMenu") {
    if (!pressLabel("Later")) pressLabel("Play");  // the rate-us dialog, then play
  } else if (scene == "LevelSelection") {
    return onGrid();
  }
  return std::nullopt;
}

std::optional<int> MenuAutoplay::onGrid() {
  std::optional<int> best;
  std::string path;
  for (const Shown& b : shownButtons()) {
    std::optional<int> n = levelNumber(b.label);
    // Keeps the smallest unplayed number: with 2 played and buttons 4, 3, 2, the choice goes from
    // 4 to 3 and skips 2.
    if (!n || played_.count(*n) || (best && *best < *n)) continue;
    best = n;
    path = b.path;
  }
  if (!best) return std::nullopt;  // not laid out yet; the idle limit ends a grid without one
  engine::log("autoplay: the grid offers level " + std::to_string(*best) + ": pressing it");
  cooldown_ = kPressPause;
  idleFrames_ = 0;
  // The level is not marked as played here; only its completion in inLevel does that.
  if (hooks_.click) hooks_.click(path);
  return std::nullopt;
}

std::optional<int> MenuAutoplay::inLevel() {
  if (sceneFrames_ == 1) {
    const int index = app_.settings().getInt(game::keys::SelectedLevel);
    // Replaces the autoplayer of the previous level, so each entry into the scene starts with
    // fresh state.
    level_.emplace(app_, hooks_, index);
    levelDone_ = false;
  }
  if (!levelDone_) {
    std::optional<int> code = level_->step();
    if (!code) return std::nullopt;
    if (*code != 0) return finish(*code, "a level was not completed");
    levelDone_ = true;
    doneFrames_ = 0;
    // The stored index counts from 0 and the grid labels from 1: index 2 is button 3. Being a set,
    // played_ counts a level completed twice once.
    played_.insert(app_.settings().getInt(game::keys::SelectedLevel) + 1);
    if (static_cast<int>(played_.size()) >= levels_)
      return finish(0, std::to_string(played_.size()) + " levels complete");
    cooldown_ = kPressPause;
  }
  if (cooldown_ > 0) return --cooldown_, std::nullopt;
  // idleFrames_ stays at 0 in this scene, so waiting on the panel needs a count of its own.
  if (++doneFrames_ > kIdleLimit) return finish(1, "the complete panel offered no way back");
  pressLabel("Levels");  // back to the grid for the next open level
  return std::nullopt;
}
