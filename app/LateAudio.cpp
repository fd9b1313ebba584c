/*
 * Gives callers handles that are 1-based positions in this object's own tables, so they stay valid
 * when the real backend arrives behind them. Until then calls only record state, which handOver
 * replays to the backend once. The opener runs either inside open() or on a thread started by
 * openInBackground(), whose result is taken after a join by adoptOpened() or open(). That thread
 * writes only opened_ and done_, so the tables need no lock.
 */
#include "app/LateAudio.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
int index(engine::AudioGroup g) { return g == engine::AudioGroup::Music ? 1 : 0; }
}  // namespace

LateAudio::LateAudio(Opener open) : opener_(std::move(open)) {}
// The thread writes to members of this object, and destroying a std::thread that is still joinable
// ends the process, so the join comes first.
LateAudio::~LateAudio() {
  if (opening_.joinable()) opening_.join();
}

void LateAudio::open() {
  if (opening_.joinable()) {
    opening_.join();
    handOver(std::move(opened_));
    return;
  }
  if (tried_ || !opener_) return;
  tried_ = true;
  handOver(opener_());
}

void LateAudio::openInBackground() {
  if (tried_ || !opener_) return;
  tried_ = true;
  opening_ = std::thread([this] {
    opened_ = opener_();
    // Stored after opened_ is written and read with acquire in adoptOpened, so a true flag means
    // the opener has returned and the join there does not hold up a frame.
    done_.store(true, std::memory_order_release);
  });
}

bool LateAudio::adoptOpened() {
  if (!opening_.joinable()) return true;  // nothing to wait for
  if (!done_.load(std::memory_order_acquire)) return false;
  opening_.join();
  handOver(std::move(opened_));
  return true;
}

void LateAudio::handOver(std::unique_ptr<engine::AudioService> opened) {
  // A null result leaves the service recording as before. Otherwise volumes go first so that music
  // starts at the right level, and clips go before sources because play needs their real handles.
  inner_ = std::move(opened);
  if (!inner_) return;
  inner_->setMasterVolume(master_);
  inner_->setGroupVolume(engine::AudioGroup::Effects, groups_[0]);
  inner_->setGroupVolume(engine::AudioGroup::Music, groups_[1]);
  for (Clip& c : clips_) {
    engine::Result<engine::ClipHandle> real = inner_->loadClip(c.name);
    // A clip that fails keeps its place with handle 0, since removing it would shift the handles
    // already given out.
    c.real = real.value_or(0);
    if (!real) {
      c.error = real.error().message;
      engine::log(c.error);
    }
  }
  for (Source& s : sources_) {
    s.real = inner_->createSource(s.group);
    // Music asked for during start-up begins now; a click from then is long over.
    if (s.playing && s.loop && validClip(s.clip))
      inner_->play(s.real, clips_[s.clip - 1].real, s.volume, true);
    s.playing = false;
  }
}

engine::Result<engine::ClipHandle> LateAudio::loadClip(std::string_view name) {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name != name) continue;
    // A clip that failed at the hand-over reports its stored error again without a new load.
    if (inner_ && !clips_[i].real) return engine::fail(clips_[i].error);
    return static_cast<engine::ClipHandle>(i + 1);
  }
  Clip c{std::string(name), 0, {}};
  if (inner_) {
    engine::Result<engine::ClipHandle> real = inner_->loadClip(name);
    // After opening, a failed load adds no entry, so asking for the same name again tries the
    // backend again.
    if (!real) return real;
    c.real = *real;
  }
  clips_.push_back(std::move(c));
  return static_cast<engine::ClipHandle>(clips_.size());
}

std::string LateAudio::clipName(engine::ClipHandle clip) const {
  return validClip(clip) ? clips_[clip - 1].name : std::string();
}

engine::SourceHandle LateAudio::createSource(engine::AudioGroup group) {
  Source s;
  s.group = group;
  if (inner_) s.real = inner_->createSource(group);
  sources_.push_back(s);
  return static_cast<engine::SourceHandle>(sources_.size());
}

void LateAudio::play(engine::SourceHandle source, engine::ClipHandle clip, float volume,
                     bool loop) {
  if (!validSource(source) || !validClip(clip)) return;
  Source& s = sources_[source - 1];
  if (inner_) {
    inner_->play(s.real, clips_[clip - 1].real, volume, loop);
    return;
  }
  // Recorded only while there is no backend; a later play on the same source replaces the earlier
  // one.
  s.clip = clip;
  s.volume = volume;
  s.loop = loop;
  s.playing = true;
}

void LateAudio::stop(engine::SourceHandle source) {
  if (!validSource(source)) return;
  Source& s = sources_[source - 1];
  if (inner_) inner_->stop(s.real);
  s.playing = false;
}

bool LateAudio::isPlaying(engine::SourceHandle source) const {
  if (!validSource(source)) return false;
  const Source& s = sources_[source - 1];
  return inner_ ? inner_->isPlaying(s.real) : s.playing;
}

void LateAudio::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  if (inner_) inner_->setMasterVolume(master_);
}

void LateAudio::setGroupVolume(engine::AudioGroup group, float volume) {
  groups_[index(group)] = std::clamp(volume, 0.0f, 1.0f);
  if (inner_) inner_->setGroupVolume(group, groups_[index(group)]);
}

float LateAudio::groupVolume(engine::AudioGroup group) const { return groups_[index(group)]; }
