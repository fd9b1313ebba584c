#include "app/FrontEnd.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameApp.h"
#include "app/LateAudio.h"
#include "app/ModuleLoader.h"
#include "app/WindowFrameSystem.h"
#include "engine/backends/gl/WindowModule.h"
#include "engine/backends/null/NullRender.h"
#include "engine/backends/null/RecordingAudio.h"
#include "engine/backends/sdl/AudioModule.h"
#include "engine/components/audio/AudioSystem.h"
#include "engine/components/render/RenderSystem.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "engine/services/AdsService.h"
#include "engine/services/InputService.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "game/ads/AdOverlayView.h"
#include "game/ui/SavingNotice.h"

namespace fs = std::filesystem;

fs::path FrontEnd::soundsDir() { return resolveSoundsDir(); }

FrontEnd::FrontEnd(GameApp& app, const FrontEndOptions& options) : app_(app) {
  if (options.windowed) openWindow(options);
  if (!window_) openHeadless();
  engine::services().render = render_.get();
  engine::World& world = app_.world();
  engine::InputService* input = engine::services().input;
  if (window_)
    windowFrame_ = std::make_unique<WindowFrameSystem>(
        world, *window_, *render_, input, nullptr, options.pumpEvents,
        options.screenshotsDir.empty() ? fs::path("screenshots") : options.screenshotsDir);
  ui_ = std::make_unique<engine::UiSystem>(world, *render_, input);
  ui_->setUiScale(static_cast<float>(app_.settings().getInt(frontkeys::UiScale, 100)) / 100.0f);
  if (windowFrame_) windowFrame_->setUi(ui_.get());
  if (input) input->setCanvas(render_->targetSize(), ui_->uiScale());
  openAudio(options.sound && window_ != nullptr);
  renderSystem_ =
      std::make_unique<engine::RenderSystem>(world, *render_, app_.sceneData().assetsDir());
  renderSystem_->setUi(ui_.get());
  if (!window_ && !options.drawHeadless) renderSystem_->setDrawing(false);
  // A network that leaves its cards and banners to the game gets them as UI objects over it.
  if (engine::AdsService* ads = engine::services().ads)
    if (engine::AdScreen* screen = ads->screen())
      adView_ = std::make_unique<game::AdOverlayView>(world, *screen);
  savingNotice_ = std::make_unique<game::SavingNotice>(world, app_.settings());
}

FrontEnd::~FrontEnd() {
  // Components still alive in the World may ask for these services while it unloads.
  engine::services().render = nullptr;
  engine::services().audio = nullptr;
  engine::services().window = nullptr;
  adView_.reset();
  savingNotice_.reset();
  renderSystem_.reset();
  audioSystem_.reset();
  ui_.reset();
  windowFrame_.reset();
  audioBackend_.reset();
  windowInput_.reset();
  render_.reset();  // before the window: it needs the GL context
  window_.reset();
}

engine::WindowService* FrontEnd::window() const { return window_.get(); }

void FrontEnd::openWindow(const FrontEndOptions& o) {
  engine::SettingsStore& s = app_.settings();
  engine::WindowDef def;
  def.size = o.size;
  if (def.size.x <= 0 || def.size.y <= 0)
    def.size = {s.getInt(frontkeys::WindowWidth, 1280), s.getInt(frontkeys::WindowHeight, 720)};
  def.size = glm::clamp(def.size, glm::ivec2(320), glm::ivec2(16384));
  def.fullscreen = !o.offscreen && s.getInt(frontkeys::Fullscreen, 0) == 1;
  def.vsync = !o.offscreen;
  def.frameCap = o.offscreen ? 0 : std::max(0, s.getInt(frontkeys::FrameCap, 120));
  def.pauseWhenUnfocused = !o.offscreen && s.getInt(frontkeys::PauseUnfocused, 1) == 1;
  def.hidden = o.offscreen;
  // A multisampled picture draws its depth in its own framebuffer: the window's would be
  // memory that nothing uses (without a setting, the renderer decides later).
  def.depthBuffer = s.getInt(frontkeys::Multisample, 0) <= 1;
  // SDL and GL are loaded only here, with the window module.
  const engine::WindowModule* module =
      ModuleLoader::table<engine::WindowModule>("window", "familyday_window_module");
  if (module) window_ = module->openWindow(def);
  if (!window_) {
    engine::log("front end: no window could open; running headless");
    return;
  }
  // A software renderer (Mesa's llvmpipe under Xvfb) keeps 60 fps, starts sooner and
  // takes less memory without multisampling and with a smaller shadow map; the settings
  // choose otherwise when they hold a value.
  const bool software = module->softwareRenderer();
  std::unique_ptr<engine::RenderService> gl = module->openRenderer(engine::WindowRendererDef{
      .size = window_->drawableSize(),
      .samples = std::clamp(s.getInt(frontkeys::Multisample, software ? 0 : 4), 0, 8),
      .shadowMapSize =
          std::clamp(s.getInt(frontkeys::ShadowMapSize, software ? 1024 : 2048), 0, 4096)});
  if (!gl) {
    engine::log("front end: the OpenGL renderer could not start; running headless");
    gl.reset();
    window_.reset();
    return;
  }
  render_ = std::move(gl);
  if (engine::InputService* in = engine::services().input)
    windowInput_ = module->connectInput(*window_, *in);
  engine::services().window = window_.get();
}

void FrontEnd::openHeadless() {
  auto null = std::make_unique<engine::NullRender>();
  // Headless pictures are laid out at the reference size, so script clicks land where
  // the reference layout puts things.
  null->setTargetSize({1920, 1080});
  render_ = std::move(null);
}

void FrontEnd::openAudio(bool sound) {
  const fs::path dir = soundsDir();
  if (sound) {
    // The device opens on a thread of its own once the first frame is on screen, and the
    // frames go on meanwhile: a slow audio start (loading the mixer, trying ALSA before
    // the dummy driver) must not hold back the first picture nor the splash's frames.
    auto late = std::make_unique<LateAudio>([dir]() -> std::unique_ptr<engine::AudioService> {
      // The mixer is loaded only here, with the audio module.
      auto* m = ModuleLoader::table<engine::AudioModule>("audio", "familyday_audio_module");
      return m ? m->openAudio(dir.string()) : nullptr;
    });
    if (windowFrame_)
      windowFrame_->setAfterFrames([l = late.get()] {
        l->openInBackground();
        return l->adoptOpened();
      });
    else late->open();
    audioBackend_ = std::move(late);
  } else {
    std::error_code ec;
    auto rec = std::make_unique<engine::RecordingAudio>(fs::is_directory(dir, ec) ? dir.string()
                                                                                  : std::string());
    recording_ = rec.get();
    audioBackend_ = std::move(rec);
  }
  engine::services().audio = audioBackend_.get();
  audioSystem_ =
      std::make_unique<engine::AudioSystem>(app_.world(), *audioBackend_, &app_.settings());
  if (recording_) audioSystem_->setClock([rec = recording_](double s) { rec->advance(s); });
}

void FrontEnd::saveWindowState() {
  if (!window_) return;
  engine::SettingsStore& s = app_.settings();
  s.setInt(frontkeys::Fullscreen, window_->fullscreen() ? 1 : 0);
  if (!window_->fullscreen()) {
    s.setInt(frontkeys::WindowWidth, window_->size().x);
    s.setInt(frontkeys::WindowHeight, window_->size().y);
  }
}
