#pragma once
// The front end of a run: the renderer, the audio and, in a window, the window and its
// input, with the systems that draw, lay out the UI and play sound. Headless runs get
// the null renderer and the recording audio, so every system runs without a display
// or an audio device. Make it after the GameApp and before GameApp::start (the first
// scene's sources and cameras need their services); it removes its services on exit.

#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

class GameApp;
class WindowFrameSystem;

namespace game {
class AdOverlayView;
class SavingNotice;
}  // namespace game

namespace engine {
class RenderService;
class AudioService;
class RecordingAudio;
class NullRender;
class RenderSystem;
class UiSystem;
class AudioSystem;
class WindowService;
}  // namespace engine

struct FrontEndOptions {
  /// Open a window (falls back to headless, with a log line, when none opens).
  bool windowed = false;
  /// Open the window hidden, without vsync and at `size` (screenshots, tests).
  bool offscreen = false;
  /// The window pumps its events in the frame (runs stepped by the headless runner).
  bool pumpEvents = false;
  /// Window size in screen coordinates; zero: the stored size, else 1280 x 720.
  glm::ivec2 size{0};
  /// Play sound through the audio device (else the recording backend).
  bool sound = true;
  /// Headless: still build and submit each frame's draws to the null renderer (tests
  /// read them); off for plain headless runs, where no one looks.
  bool drawHeadless = true;
  /// Where F12 saves screenshots; empty: the working folder's screenshots/.
  std::filesystem::path screenshotsDir;
};

/// Settings store keys of the front end (integers).
namespace frontkeys {
inline constexpr const char* WindowWidth = "fd.windowWidth";
inline constexpr const char* WindowHeight = "fd.windowHeight";
inline constexpr const char* Fullscreen = "fd.fullscreen";
/// UI scale in percent, 25..400 (default 100).
inline constexpr const char* UiScale = "fd.uiScale";
/// Frames per second at most on top of vsync (default 120; 0 = no cap).
inline constexpr const char* FrameCap = "fd.frameCap";
/// Multisample count of the picture, 0..8 (default 4, 0 on a software renderer; 0 or 1
/// turns it off).
inline constexpr const char* Multisample = "fd.multisample";
/// Shadow map side in texels, 0..4096 (default 2048, 1024 on a software renderer; 0 turns
/// shadows off).
inline constexpr const char* ShadowMapSize = "fd.shadowMapSize";
/// 1 = pause and mute while the window is unfocused or minimised (default 1).
inline constexpr const char* PauseUnfocused = "fd.pauseWhenUnfocused";
}  // namespace frontkeys

class FrontEnd {
 public:
  FrontEnd(GameApp& app, const FrontEndOptions& options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  /// True when a window is open.
  bool windowed() const { return window_ != nullptr; }
  /// The window, or null in headless runs.
  engine::WindowService* window() const;
  engine::RenderService& renderer() { return *render_; }
  engine::RenderSystem& renderSystem() { return *renderSystem_; }
  engine::UiSystem& ui() { return *ui_; }
  engine::AudioSystem& audio() { return *audioSystem_; }
  /// The recording audio of a headless run, or null.
  engine::RecordingAudio* recordingAudio() const { return recording_; }
  /// Remembers the window's size and fullscreen state in the settings store.
  void saveWindowState();

  /// The folder of the generated sound clips: $FAMILYDAY_SOUNDS, else the build's.
  static std::filesystem::path soundsDir();

 private:
  void openWindow(const FrontEndOptions& options);
  void openHeadless();
  void openAudio(bool sound);

  GameApp& app_;
  std::unique_ptr<engine::WindowService> window_;
  std::shared_ptr<void> windowInput_;  // the window module's input, fed while it lives
  std::unique_ptr<engine::RenderService> render_;
  std::unique_ptr<engine::AudioService> audioBackend_;
  engine::RecordingAudio* recording_ = nullptr;
  std::unique_ptr<WindowFrameSystem> windowFrame_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::RenderSystem> renderSystem_;
  std::unique_ptr<engine::AudioSystem> audioSystem_;
  std::unique_ptr<game::AdOverlayView>
      adView_;  // the ad network's cards and banners, when the game draws them
  std::unique_ptr<game::SavingNotice> savingNotice_;  // "progress is not being saved"
};
