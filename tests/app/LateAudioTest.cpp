// The audio that opens its device after the first frame: what the game asked for before
// reaches the device when it opens, and calls after that go straight through.

#include <gtest/gtest.h>

#include <thread>

#include "app/LateAudio.h"
#include "engine/backends/null/RecordingAudio.h"

namespace {

// Checks that sound calls made before an audio device exists carry over once it does. The fixture
// hands LateAudio a function that builds a recording device, and keeps a plain pointer to that
// device so tests can read what reached it. That pointer stays null until an opening has run the
// function, so each test opens first and reads the recording afterwards.
class LateAudioTest : public ::testing::Test {
 protected:
  // Ownership goes to the caller with the return, so the raw pointer has to be taken before it.
  LateAudio late{[this] {
    auto r = std::make_unique<engine::RecordingAudio>();
    recording = r.get();
    return r;
  }};
  engine::RecordingAudio* recording = nullptr;
};

TEST_F(LateAudioTest, LoopingMusicAskedForBeforeOpeningStartsWhenItOpens) {
  const engine::SourceHandle music = late.createSource(engine::AudioGroup::Music);
  const engine::SourceHandle sfx = late.createSource(engine::AudioGroup::Effects);
  late.play(music, late.loadClip("menu_music").value_or(0), 0.8f, true);
  late.play(sfx, late.loadClip("click").value_or(0), 1.0f, false);
  late.setGroupVolume(engine::AudioGroup::Music, 0.5f);
  late.setMasterVolume(0.9f);
  EXPECT_TRUE(late.isPlaying(music));
  late.open();
  ASSERT_NE(recording, nullptr);
  // Two plays were asked for, but only the looping one is replayed; the volume settings add no
  // entries to the call list.
  ASSERT_EQ(recording->calls().size(), 1u);  // the click is long over; the music starts
  EXPECT_EQ(recording->calls()[0].clip, "menu_music");
  EXPECT_TRUE(recording->calls()[0].loop);
  EXPECT_TRUE(late.isPlaying(music));
  EXPECT_FALSE(late.isPlaying(sfx));
  EXPECT_FLOAT_EQ(recording->groupVolume(engine::AudioGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(recording->masterVolume(), 0.9f);
}

TEST_F(LateAudioTest, AfterOpeningCallsGoThrough) {
  const engine::SourceHandle before = late.createSource(engine::AudioGroup::Effects);
  late.open();
  const engine::SourceHandle after = late.createSource(engine::AudioGroup::Music);
  const engine::ClipHandle click = late.loadClip("click").value_or(0);
  EXPECT_EQ(late.loadClip("click").value_or(0), click);
  EXPECT_EQ(late.clipName(click), "click");
  // The handle given out before opening still works on the opened device.
  late.play(before, click, 1.0f, false);
  late.play(after, late.loadClip("gameplay_music").value_or(0), 1.0f, true);
  EXPECT_TRUE(late.isPlaying(before));
  late.stop(after);
  EXPECT_FALSE(late.isPlaying(after));
  // Two plays and one stop make three entries.
  ASSERT_EQ(recording->calls().size(), 3u);
  late.play(99, click, 1.0f, false);  // unknown handles are ignored
  EXPECT_EQ(recording->calls().size(), 3u);
}

TEST_F(LateAudioTest, OpenedInTheBackgroundItIsHandedOverOnTheGamesThread) {
  const engine::SourceHandle music = late.createSource(engine::AudioGroup::Music);
  late.play(music, late.loadClip("menu_music").value_or(0), 1.0f, true);
  // The loop below polls on the test's own thread, and the recording is read only after
  // adoptOpened has returned true.
  late.openInBackground();
  late.openInBackground();  // once only
  while (!late.adoptOpened()) std::this_thread::yield();
  ASSERT_TRUE(late.opened());
  ASSERT_EQ(recording->calls().size(), 1u);
  EXPECT_EQ(recording->calls()[0].clip, "menu_music");
  EXPECT_TRUE(late.adoptOpened());  // nothing left to wait for
  late.open();                      // already open: nothing changes
  EXPECT_EQ(recording->calls().size(), 1u);
}

TEST_F(LateAudioTest, OpenWaitsForAnOpeningBegunInTheBackground) {
  late.openInBackground();
  // There is no polling here: open itself must return with the device ready.
  late.open();
  EXPECT_TRUE(late.opened());
  EXPECT_TRUE(late.adoptOpened());
}

}  // namespace
