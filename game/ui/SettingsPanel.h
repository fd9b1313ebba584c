#pragma once
// The settings panel of the main menu and the pause panel: music and effects volume, the
// fullscreen switch and the UI scale, each applied at once and kept in the settings
// store for the next launch. The panel shows the current values whenever it opens.

#include "engine/components/ui/Slider.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class SettingsPanel : public engine::Component {
 public:
  /// Stored keys the front end reads at start: percent 50..200, and 1 = fullscreen.
  static constexpr const char* kUiScaleKey = "fd.uiScale";
  static constexpr const char* kFullscreenKey = "fd.fullscreen";
  static constexpr int kMinUiScale = 50;
  static constexpr int kMaxUiScale = 200;

  engine::Handle<engine::Slider> musicSlider;
  engine::Handle<engine::Slider> effectsSlider;
  /// Shows "On" or "Off" on the fullscreen button.
  engine::Handle<engine::Text> fullscreenLabel;
  /// Shows the UI scale in percent.
  engine::Handle<engine::Text> uiScaleLabel;

  /// Reads the current values into the controls.
  void onEnable() override;

  /// Applies and saves the music slider's value.
  void MusicChanged();
  /// Applies and saves the effects slider's value.
  void EffectsChanged();
  /// Enters or leaves fullscreen (a window only) and saves the choice.
  void ToggleFullscreen();
  /// Changes the UI scale by `percent` (kept to 50..200) and saves it.
  void UiScaleStep(int percent);

 private:
  void showValues();
};

}  // namespace game
