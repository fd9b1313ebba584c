#pragma once
// An audio service whose device opens after the first frame is on screen, so that a
// slow audio start (a machine without a sound device tries ALSA before SDL's dummy
// driver, about 0.1 s) does not hold back the first picture. It may open on a thread of
// its own (openInBackground), handed over on the game's thread by adoptOpened. Until it
// opens, it keeps what the game asked for: clips, sources, volumes, and the looping
// sounds playing, which start when the device opens (a short sound asked for before then
// is dropped).

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/AudioService.h"

class LateAudio final : public engine::AudioService {
 public:
  using Opener = std::function<std::unique_ptr<engine::AudioService>()>;
  /// `open` makes the real backend when open() is called.
  explicit LateAudio(Opener open);
  ~LateAudio() override;

  /// Opens the device now (once) and hands it everything asked for so far; waits for
  /// an opening begun in the background.
  void open();
  /// Begins opening the device on a thread of its own (once); nothing changes for the
  /// callers until adoptOpened takes it over.
  void openInBackground();
  /// When the background opening has finished, hands the device everything asked for
  /// so far and returns true; false while it is still opening.
  bool adoptOpened();
  bool opened() const { return inner_ != nullptr; }
  /// The real backend, or null before open().
  engine::AudioService* inner() const { return inner_.get(); }

  engine::Result<engine::ClipHandle> loadClip(std::string_view name) override;
  std::string clipName(engine::ClipHandle clip) const override;
  engine::SourceHandle createSource(engine::AudioGroup group) override;
  void play(engine::SourceHandle source, engine::ClipHandle clip, float volume, bool loop) override;
  void stop(engine::SourceHandle source) override;
  bool isPlaying(engine::SourceHandle source) const override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return master_; }
  void setGroupVolume(engine::AudioGroup group, float volume) override;
  float groupVolume(engine::AudioGroup group) const override;

 private:
  struct Clip {
    std::string name;
    engine::ClipHandle real = 0;
    std::string error;  // why the real backend could not load it, when real is 0
  };
  struct Source {
    engine::AudioGroup group = engine::AudioGroup::Effects;
    engine::SourceHandle real = 0;
    engine::ClipHandle clip = 0;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;  // before open: asked to play and not stopped
  };
  bool validClip(engine::ClipHandle c) const { return c >= 1 && c <= clips_.size(); }
  bool validSource(engine::SourceHandle s) const { return s >= 1 && s <= sources_.size(); }

  void handOver(std::unique_ptr<engine::AudioService> opened);

  Opener opener_;
  std::unique_ptr<engine::AudioService> inner_;
  bool tried_ = false;  ///< the opener has run or is running
  std::thread opening_;
  std::unique_ptr<engine::AudioService> opened_;  ///< written by opening_ before done_
  std::atomic<bool> done_{false};
  std::vector<Clip> clips_;
  std::vector<Source> sources_;
  float master_ = 1.0f;
  float groups_[2] = {1.0f, 1.0f};
};
