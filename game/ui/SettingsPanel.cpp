/*
 * Carries values between the panel's controls and the audio system, the window and the UI system.
 * Those hold the current values and the panel keeps no copy: a button changes the system first,
 * then showValues reads the result back into the labels. The volume handlers pass the slider's
 * value to the audio system and leave the labels alone. Where a system or control is absent, its
 * part is skipped or shows a default.
 */
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/components/audio/AudioSystem.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WindowService.h"
#include "game/state/GameStore.h"

namespace game {

void SettingsPanel::onEnable() { showValues(); }

void SettingsPanel::showValues() {
  if (auto* audio = world().system<engine::AudioSystem>()) {
    if (auto* s = musicSlider.get()) s->setValue(audio->groupVolume(engine::AudioGroup::Music));
    if (auto* s = effectsSlider.get()) s->setValue(audio->groupVolume(engine::AudioGroup::Effects));
  }
  if (auto* t = fullscreenLabel.get()) {
    engine::WindowService* window = engine::services().window;
    // Without a window the label reads "Off".
    t->text = window && window->fullscreen() ? "On" : "Off";
  }
  if (auto* t = uiScaleLabel.get()) {
    auto* ui = world().system<engine::UiSystem>();
    const float scale = ui ? ui->uiScale() : 1.0f;
    // Rounded because a scale times 100 can land just below a whole number, and cutting it off
    // would show one percent too little.
    t->text = std::to_string(static_cast<int>(std::lround(scale * 100.0f))) + "%";
  }
}

void SettingsPanel::MusicChanged() {
  auto* audio = world().system<engine::AudioSystem>();
  if (auto* s = musicSlider.get(); s && audio)
    audio->setGroupVolume(engine::AudioGroup::Music, s->normalized());
}

void SettingsPanel::EffectsChanged() {
  auto* audio = world().system<engine::AudioSystem>();
  if (auto* s = effectsSlider.get(); s && audio)
    audio->setGroupVolume(engine::AudioGroup::Effects, s->normalized());
}

void SettingsPanel::ToggleFullscreen() {
  engine::WindowService* window = engine::services().window;
  if (!window) return;  // a headless run has no window to change
  window->setFullscreen(!window->fullscreen());
  // Stores what the window reports after the request, not what was asked for, so the saved value
  // and the label agree.
  GameStore::get("SettingsPanel").setInt(kFullscreenKey, window->fullscreen() ? 1 : 0);
  showValues();
}

void SettingsPanel::UiScaleStep(int percent) {
  auto* ui = world().system<engine::UiSystem>();
  if (!ui) return;
  // Steps are taken in whole percent, so repeated presses do not pile up float error. From 190 a
  // step of 25 gives 215, which is held at 200.
  const int now = static_cast<int>(std::lround(ui->uiScale() * 100.0f));
  const int next = std::clamp(now + percent, kMinUiScale, kMaxUiScale);
  ui->setUiScale(static_cast<float>(next) / 100.0f);
  // Saved as the limited percent, such as 200, and not as the factor 2.0.
  GameStore::get("SettingsPanel").setInt(kUiScaleKey, next);
  showValues();
}

}  // namespace game
