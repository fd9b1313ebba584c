// Audio: the recording backend's semantics, the generated clips, and the SDL backend
// opening on a machine without a sound card.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/null/RecordingAudio.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Exercises two audio backends on the clips generated into the build folder. The recording one
// plays nothing aloud: it logs calls, and time moves only through advance, so the end of a clip
// can be tested without waiting. The SDL one is opened with a driver that cannot exist, to check
// that it falls back and still answers the same calls. In both, a clip is loaded by name to a
// handle and then played on a source that belongs to a volume group.
const std::string kSounds = FD_BINARY_DIR "/assets/sounds";

class RecordingAudioTest : public ::testing::Test {
 protected:
  // Declared before the sources, because members are initialised in this order and both handles
  // come from it.
  RecordingAudio audio{kSounds};
  SourceHandle effects = audio.createSource(AudioGroup::Effects);
  SourceHandle music = audio.createSource(AudioGroup::Music);
};

TEST_F(RecordingAudioTest, GeneratedClipsLoadWithTheirLengths) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  for (const Case& c : {Case{"click", 0.01, 0.2}, Case{"menu_music", 7.9, 8.1},
                        Case{"gameplay_music", 7.9, 8.1}, Case{"level_complete", 0.8, 3.0},
                        Case{"level_fail", 0.8, 3.0}, Case{"checkpoint", 0.3, 1.5}}) {
    // Zero stands for a failed load here, so the assertion below catches one before its length is
    // read.
    const ClipHandle clip = audio.loadClip(c.name).value_or(0);
    ASSERT_NE(clip, 0u) << c.name;
    EXPECT_EQ(audio.loadClip(c.name).value_or(0), clip) << "loaded once";
    EXPECT_EQ(audio.clipName(clip), c.name);
    EXPECT_GE(audio.clipLength(clip), c.minSeconds) << c.name;
    EXPECT_LE(audio.clipLength(clip), c.maxSeconds) << c.name;
  }
}

TEST_F(RecordingAudioTest, AMissingClipFailsWithOneLineNamingTheFile) {
  LogCapture logs;
  // The failure travels in the returned error, which names the file, and nothing reaches the log.
  auto clip = audio.loadClip("kazoo");
  ASSERT_FALSE(clip);
  EXPECT_NE(clip.error().message.find("audio: clip "), std::string::npos);
  EXPECT_NE(clip.error().message.find("kazoo.wav is not loaded: the file cannot be read"),
            std::string::npos);
  EXPECT_TRUE(logs.lines().empty()) << "the caller logs the line";
}

TEST_F(RecordingAudioTest, PlayRecordsAndRestartsAndOtherSourcesKeepPlaying) {
  const ClipHandle click = audio.loadClip("click").value_or(0),
                   tune = audio.loadClip("menu_music").value_or(0);
  audio.play(music, tune, 1.0f, true);
  audio.play(effects, click, 0.8f, false);
  audio.play(effects, click, 1.0f, false);
  EXPECT_EQ(audio.playingClip(music), "menu_music") << "a click does not stop the music";
  // Playing again on a busy source is recorded as a new call, not merged with the first, so three
  // plays give three entries.
  ASSERT_EQ(audio.calls().size(), 3u);
  const AudioCall& last = audio.calls().back();
  EXPECT_EQ(last.kind, AudioCall::Kind::Play);
  EXPECT_EQ(last.source, effects);
  EXPECT_EQ(last.clip, "click");
  EXPECT_FLOAT_EQ(last.volume, 1.0f);
  EXPECT_FALSE(last.loop);
  EXPECT_TRUE(audio.calls()[0].loop);
  EXPECT_EQ(audio.calls()[0].group, AudioGroup::Music);
}

TEST_F(RecordingAudioTest, OneShotEndsAfterItsLengthAndLoopsDoNot) {
  const ClipHandle jingle = audio.loadClip("level_complete").value_or(0);
  const ClipHandle tune = audio.loadClip("gameplay_music").value_or(0);
  audio.play(effects, jingle, 1.0f, false);
  audio.play(music, tune, 1.0f, true);
  audio.advance(audio.clipLength(jingle) * 0.5);
  EXPECT_TRUE(audio.isPlaying(effects));
  // Half the length and then all of it puts the clock at 1.5 lengths, past the end of the
  // one-shot.
  audio.advance(audio.clipLength(jingle));
  EXPECT_FALSE(audio.isPlaying(effects));
  audio.advance(100.0);
  EXPECT_TRUE(audio.isPlaying(music));
  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));
  EXPECT_EQ(audio.calls().back().kind, AudioCall::Kind::Stop);
  // The stop entry still names the clip that was playing.
  EXPECT_EQ(audio.calls().back().clip, "gameplay_music");
}

TEST_F(RecordingAudioTest, MasterAndGroupVolumesMultiplyAndClamp) {
  const ClipHandle tune = audio.loadClip("menu_music").value_or(0);
  audio.play(music, tune, 0.5f, true);
  audio.setGroupVolume(AudioGroup::Music, 0.5f);
  audio.setMasterVolume(2.0f);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
  // The clip's 0.5 times the group's 0.5 times a master held at 1 gives 0.25; an unclamped master
  // of 2 would give 0.5.
  EXPECT_FLOAT_EQ(audio.effectiveVolume(music), 0.25f);
  audio.setMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(audio.effectiveVolume(music), 0.0f);
  EXPECT_TRUE(audio.isPlaying(music)) << "muted is not stopped";
}

TEST_F(RecordingAudioTest, UnknownHandlesAreIgnored) {
  audio.play(99, audio.loadClip("click").value_or(0), 1.0f, false);
  // Here the source is real and the clip is not; either one being unknown is enough to leave no
  // record.
  audio.play(effects, 99, 1.0f, false);
  audio.stop(99);
  EXPECT_TRUE(audio.calls().empty());
  EXPECT_FALSE(audio.isPlaying(99));
}

TEST(SdlAudioTest, OpensOnTheDummyDriverWhenTheDeviceFailsAndPlays) {
  // A driver name that does not exist stands in for a machine with no sound card.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  // Created before the backend so that lines logged while the device opens are caught.
  LogCapture logs;
  {
    SdlAudio audio(kSounds);
    // Needed only while the constructor picks its driver; left in place, it would reach later
    // tests in the same process.
    unsetenv("SDL_AUDIODRIVER");
    // An empty driver name means that the fallback failed too. Running silent is then accepted
    // after its one log line, and the rest is skipped.
    if (audio.driver().empty()) {
      EXPECT_EQ(logs.count("audio: no audio device, running silent"), 1);
      GTEST_SKIP() << "even the dummy driver is unavailable";
    }
    EXPECT_EQ(audio.driver(), "dummy");
    const SourceHandle s = audio.createSource(AudioGroup::Music);
    const ClipHandle clip = audio.loadClip("menu_music").value_or(0);
    ASSERT_NE(clip, 0u);
    audio.play(s, clip, 0.7f, true);
    EXPECT_TRUE(audio.isPlaying(s));
    audio.setMasterVolume(0.3f);
    audio.stop(s);
    EXPECT_FALSE(audio.isPlaying(s));
    auto kazoo = audio.loadClip("kazoo");
    ASSERT_FALSE(kazoo);
    EXPECT_NE(kazoo.error().message.find("kazoo.wav is not loaded"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
