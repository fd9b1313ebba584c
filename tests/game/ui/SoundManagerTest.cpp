// The sound manager on the recording audio backend: which clip plays on which source,
// looping or not, what a repeated request and a click do to the music, and requests
// that change nothing.

#include <gtest/gtest.h>

#include <memory>

#include "engine/backends/null/RecordingAudio.h"
#include "engine/components/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"
#include "game/ui/SoundManager.h"

namespace game {
namespace {

// Runs a real world with one manager on a backend that records calls instead of making sound. Time
// moves when a test calls advance, so the end of a clip can be checked exactly.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    // The backend is installed before the world and its audio sources are created.
    engine::services().audio = &audio;
    world = std::make_unique<engine::World>(engine::standardWorldContext());
    manager = makeManager("SoundManager");
  }
  ~SoundManagerTest() override {
    // The world goes first, while the audio service is still installed, and the services are
    // cleared after it. The backend is a member, so it outlives both steps.
    world.reset();
    engine::services() = {};
  }

  // Builds a manager with two child sources and a distinct clip name for each sound, so a recorded
  // call shows which clip and which source were chosen.
  SoundManager* makeManager(const std::string& name) {
    engine::Object* o = world->create(name);
    auto* sfx = world->create("Sfx", o)->addComponent<engine::AudioSource>();
    auto* music = world->create("Music", o)->addComponent<engine::AudioSource>();
    // This flag is the difference between the two sources, and it puts this one's sounds in the
    // Music volume group.
    music->music = true;
    // The clips and sources are filled in after the component is added, so they are not yet set
    // while it is being added.
    auto* m = o->addComponent<SoundManager>();
    m->button.name = "click";
    m->MainMenu.name = "menu_music";
    m->GamePlay.name = "gameplay_music";
    m->LevelComplete.name = "level_complete";
    m->LevelFail.name = "level_fail";
    m->soundSource = sfx;
    m->musicSource = music;
    return m;
  }
  engine::SourceHandle sfx() const { return manager->soundSource->source(); }
  engine::SourceHandle music() const { return manager->musicSource->source(); }

  engine::RecordingAudio audio;  // every clip lasts 1 s
  std::unique_ptr<engine::World> world;
  SoundManager* manager = nullptr;
};

struct PlayCase {
  // A plain integer, cast to NameOfSounds in the test, so the cases also pin the numeric value of
  // each identifier.
  int id;
  const char* clip;
  bool onMusic;
  bool loop;
};

class SoundManagerPlayTest : public SoundManagerTest,
                             public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SoundManagerPlayTest, EachIdentifierPlaysItsClipOnItsSource) {
  const PlayCase& c = GetParam();
  SoundManager::PlaySound(static_cast<NameOfSounds>(c.id));
  // Exactly one call is expected: a first play on an idle source records no stop before it.
  ASSERT_EQ(audio.calls().size(), 1u);
  const engine::AudioCall& call = audio.calls()[0];
  EXPECT_EQ(call.clip, c.clip);
  EXPECT_EQ(call.group, c.onMusic ? engine::AudioGroup::Music : engine::AudioGroup::Effects);
  EXPECT_EQ(call.source, c.onMusic ? music() : sfx());
  EXPECT_FLOAT_EQ(call.volume, 1.0f);
  EXPECT_EQ(call.loop, c.loop);
}

// The two background tracks loop, while the click and the two level-end jingles play once.
// Everything but the click goes to the music source.
INSTANTIATE_TEST_SUITE_P(Cases, SoundManagerPlayTest,
                         ::testing::Values(PlayCase{0, "click", false, false},
                                           PlayCase{1, "menu_music", true, true},
                                           PlayCase{2, "gameplay_music", true, true},
                                           PlayCase{3, "level_complete", true, false},
                                           PlayCase{4, "level_fail", true, false}));

TEST_F(SoundManagerTest, MainMenuAgainRestartsTheMusic) {
  SoundManager::PlaySound(NameOfSounds::MainMenu);
  audio.advance(0.5);
  SoundManager::PlaySound(NameOfSounds::MainMenu);
  // The second request is recorded as a new Play even though the same clip is already running, so
  // a repeated request is not ignored.
  ASSERT_EQ(audio.calls().size(), 2u);
  EXPECT_EQ(audio.calls()[1].kind, engine::AudioCall::Kind::Play);
  EXPECT_EQ(audio.calls()[1].source, music());
  audio.advance(10.0);  // looping: still there
  EXPECT_EQ(audio.playingClip(music()), "menu_music");
}

TEST_F(SoundManagerTest, AClickInterruptsAClickButLeavesTheMusicPlaying) {
  SoundManager::PlaySound(NameOfSounds::MainMenu);
  SoundManager::PlaySound(NameOfSounds::Button);
  audio.advance(0.2);
  SoundManager::PlaySound(NameOfSounds::Button);
  EXPECT_EQ(audio.playingClip(sfx()), "click");
  EXPECT_EQ(audio.playingClip(music()), "menu_music");
  // Looking for a Stop on the music source catches an interruption that the check of the playing
  // clip would miss if the music had been started again.
  for (const auto& c : audio.calls())
    EXPECT_FALSE(c.kind == engine::AudioCall::Kind::Stop && c.source == music());
}

TEST_F(SoundManagerTest, AJingleReplacesTheMusicPlaysOnceAndTheMusicStaysOff) {
  SoundManager::PlaySound(NameOfSounds::GamePlay);
  SoundManager::PlaySound(NameOfSounds::LevelComplete);
  EXPECT_EQ(audio.playingClip(music()), "level_complete");
  // The jingle lasts 1 s and does not loop, so after 1.5 s it has ended; the gameplay music it
  // replaced is not resumed.
  audio.advance(1.5);
  EXPECT_EQ(audio.playingClip(music()), "");
  EXPECT_FALSE(manager->musicSource->isPlaying());
}

TEST_F(SoundManagerTest, AnUnknownIdentifierChangesNothing) {
  SoundManager::PlaySound(NameOfSounds::MainMenu);
  audio.clearCalls();
  // Valid identifiers run from 0 to 4, so -1 and 5 are the nearest values outside on either side.
  for (int id : {-1, 5, 1000}) SoundManager::PlaySound(static_cast<NameOfSounds>(id));
  EXPECT_TRUE(audio.calls().empty());
  EXPECT_EQ(audio.playingClip(music()), "menu_music");
}

TEST_F(SoundManagerTest, TheManagerEnabledLastAnswersAndAGoneOneIsForgotten) {
  SoundManager* second = makeManager("Second");
  // Creating the second manager enabled it last, so it has taken over from the one made by the
  // fixture.
  EXPECT_EQ(SoundManager::Instance.get(), second);
  SoundManager::PlaySound(NameOfSounds::Button);
  EXPECT_EQ(audio.calls().back().source, second->soundSource->source());
  // Switching the first manager off and on makes it the latest enabled one again, although the
  // second still exists.
  manager->setEnabled(false);
  manager->setEnabled(true);
  EXPECT_EQ(SoundManager::Instance.get(), manager);
  world->destroy(&manager->object());
  // Carries out the pending destruction now, without running a frame. The second manager is still
  // alive but does not take over, so the click below has no one to answer it.
  world->flushDestructions();
  audio.clearCalls();
  SoundManager::PlaySound(NameOfSounds::Button);  // no manager now: nothing, and no crash
  EXPECT_TRUE(audio.calls().empty());
}

TEST_F(SoundManagerTest, PlayMusicSetsTheSourceFieldsInOrderAndPlays) {
  engine::SoundRef clip{"checkpoint"};
  manager->playMusic(clip, 0.4f, true);
  EXPECT_EQ(manager->musicSource->clip.name, "checkpoint");
  EXPECT_FLOAT_EQ(manager->musicSource->volume, 0.4f);
  EXPECT_TRUE(manager->musicSource->loop);
  // The backend sees the same 0.4 as the source field, so the requested volume reached the sound
  // being played.
  EXPECT_NEAR(audio.effectiveVolume(music()), 0.4f, 1e-6f);
}

TEST_F(SoundManagerTest, AClipWithoutAFileLogsOneLinePerPlayAndPlaysNothing) {
  // Given a folder, this backend looks for real sound files, whereas the fixture's backend plays
  // any clip name for 1 s.
  engine::RecordingAudio files(FD_SOURCE_DIR "/assets/sounds");
  engine::services().audio = &files;
  engine::LogCapture log;
  manager->soundSource->clip.name = "kazoo";
  // Played directly on the source, because the missing file is handled below the manager.
  manager->soundSource->Play();
  EXPECT_EQ(log.count("audio: clip "), 1);
  EXPECT_EQ(log.count("kazoo.wav is not loaded: the file cannot be read"), 1);
  // A missing file may still record other calls, so the check rules out Play instead of asking for
  // an empty list.
  for (const engine::AudioCall& call : files.calls())
    EXPECT_NE(call.kind, engine::AudioCall::Kind::Play);
  // The local backend dies at the end of this test, before the fixture destroys the world, so the
  // fixture's own backend has to be installed again first.
  engine::services().audio = &audio;
}

}  // namespace
}  // namespace game
