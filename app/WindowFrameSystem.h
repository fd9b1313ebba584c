#pragma once
// The window's part of each frame: the picture follows the window's drawable size
// (HiDPI pixels) at the start of a frame, and the drawn frame is shown at its end; F12
// saves it as a PNG under the screenshots folder.
// With pumpEvents set it also pumps the window's events (runs driven by the headless
// runner, such as --screenshot); the interactive loop pumps them itself.

#include <filesystem>
#include <functional>

#include "engine/core/System.h"

namespace engine {
class World;
class WindowService;
class RenderService;
class InputService;
class UiSystem;
}  // namespace engine

class WindowFrameSystem : public engine::System {
 public:
  /// All must outlive this system; `input` and `ui` may be null. Adds itself to `world`.
  /// F12 screenshots go to `screenshotsDir` (made when first needed).
  WindowFrameSystem(engine::World& world, engine::WindowService& window,
                    engine::RenderService& render, engine::InputService* input,
                    engine::UiSystem* ui, bool pumpEvents, std::filesystem::path screenshotsDir);
  ~WindowFrameSystem() override;
  WindowFrameSystem(const WindowFrameSystem&) = delete;
  WindowFrameSystem& operator=(const WindowFrameSystem&) = delete;

  /// Called after each frame is on screen, from the first on, until it returns true
  /// (work that may wait for the first picture).
  void setAfterFrames(std::function<bool()> work) { afterFrames_ = std::move(work); }
  /// The UI whose scale the input's canvas uses (not owned; null: scale 1).
  void setUi(engine::UiSystem* ui) { ui_ = ui; }
  /// Makes the picture and the input's canvas match the window now.
  void syncSize();
  void beginFrame() override;
  void endFrame() override;
  /// Saves the frame drawn last as screenshots/familyday-DATE-TIME.png; false on failure.
  bool screenshot();

 private:
  engine::World& world_;
  engine::WindowService& window_;
  engine::RenderService& render_;
  engine::InputService* input_;
  engine::UiSystem* ui_;
  bool pump_;
  std::filesystem::path shotsDir_;
  std::function<bool()> afterFrames_;
};
