// A ride from its start to its end: the stretch of the chosen level, the finish and what
// it opens, the ways to fail (a bullet, a stone, a fall), and the streaming of a long course.
#include "engine/core/Log.h"
#include "game/course/CourseRun.h"
#include "game/course/CourseStreamer.h"
#include "game/course/HelicopterModeStones.h"
#include "game/course/StoneHit.h"
#include "game/course/Stone_Activation.h"
#include "game/course/Stones.h"

#include "CourseFixture.h"

namespace fdtest {
namespace {

using game::CourseRun;

// Takes a course run through its whole life in a stepped world: start, finish, failure, pause and
// next level. Ride builds the vehicle, the panels, the finish line and the run; the cases then
// place the vehicle along z, step frames, and read the outcome, the panels, the time scale and the
// store. The ride goes toward smaller z, so the finish lies below the start. Level keys have to be
// in the store before makeCourse, which starts the run. Streaming needs no ride and tests the
// streamer on twenty chunks of its own.
class Ride : public CourseTest {
 protected:
  // The course object stays inactive while the run's fields are filled in, so its start-up code
  // sees the list, the stretch and the panels already set. The single frame at the end lets the
  // run place the vehicle before a test reads it.
  void makeCourse(const std::string& list = "forest") {
    vehicle = body("Bike", {0, 1, 0}, {1, 1, 2}, false, false);
    vehicle->setTag("bicycle");
    complete = make("Complete", {});
    complete->setActive(false);
    failed = make("Failed", {});
    failed->setActive(false);
    finishLine = make("Finish", {0, 0, 0});
    engine::Object* c = make("Course", {});
    c->setActive(false);
    run = c->addComponent<CourseRun>();
    run->vehicle = vehicle;
    run->levelList = list;
    // Each component belongs to one level: x to level 1, y to level 2, z to level 3. Level 2
    // therefore rides from -400 to -1000.
    run->stretchStart = {500, -400, -900};
    run->stretchFinish = {-500, -1000, -1500};
    run->completePanel = complete;
    run->failedPanel = failed;
    run->finishLine = finishLine;
    c->setActive(true);
    frames(1);
  }
  void rideTo(float z) {
    vehicle->setPosition({0, 1, z});
    frames(1);
  }
  engine::Object *vehicle = nullptr, *complete = nullptr, *failed = nullptr, *finishLine = nullptr;
  CourseRun* run = nullptr;
};

// Three stretches serve every level number by wrapping around: level 4 rides like level 1 from 500
// to -500, and level 6 like level 3 from -900 to -1500. With nothing stored the ride is level 1.
TEST_F(Ride, EachLevelRidesItsStretchAndLevelsPastTheLastRideThemAgain) {
  struct Case {
    int level;  // 0: nothing stored
    float start, finish;
  };
  const Case cases[] = {{0, 500, -500},   {1, 500, -500}, {2, -400, -1000},
                        {3, -900, -1500}, {4, 500, -500}, {6, -900, -1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // The store outlives the scene, so a level left by the previous case would decide this one,
    // above all the case that stores nothing.
    store.deleteAll();
    if (c.level) store.setInt("forestLevelNumber", c.level);
    makeCourse();
    EXPECT_NEAR(vehicle->position().z, c.start, 0.01);
    EXPECT_FLOAT_EQ(run->finishZ(), c.finish);
    EXPECT_FLOAT_EQ(finishLine->position().z, c.finish);
    world->unloadScene();
  }
}

// The unlocked count becomes the larger of the stored value and the finished level plus one. Level
// 2 with 1 unlocked gives 3, while level 2 with 5 unlocked keeps 5.
TEST_F(Ride, CrossingTheFinishCompletesOnceAndOpensTheNextLevelNeverFewer) {
  struct Case {
    const char* list;
    const char* levelKey;
    const char* unlockedKey;
    int level, unlockedBefore, unlockedAfter;
  };
  const Case cases[] = {{"forest", "forestLevelNumber", "ForestLevelUnlocked", 1, 0, 2},
                        {"forest", "forestLevelNumber", "ForestLevelUnlocked", 2, 1, 3},
                        {"forest", "forestLevelNumber", "ForestLevelUnlocked", 2, 5, 5},
                        {"train", "TrainLevelNumber", "TrainLevelUnlocked", 3, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " level " + std::to_string(c.level));
    engine::LogCapture logs;
    store.deleteAll();
    store.setInt(c.levelKey, c.level);
    if (c.unlockedBefore) store.setInt(c.unlockedKey, c.unlockedBefore);
    makeCourse(c.list);
    // Half a unit above the finish is still short of it, because z falls along the ride. Reaching
    // the exact value below already counts as finished.
    rideTo(run->finishZ() + 0.5f);
    EXPECT_EQ(run->outcome(), CourseRun::Outcome::Riding);
    EXPECT_FALSE(complete->activeSelf());
    rideTo(run->finishZ());
    EXPECT_EQ(run->outcome(), CourseRun::Outcome::Finished);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale, 0);
    EXPECT_EQ(store.getInt(c.unlockedKey, 1), c.unlockedAfter);
    // Riding on past the finish must not complete the course again, so the log line is still
    // counted once.
    rideTo(run->finishZ() - 10);
    EXPECT_EQ(logs.count("course complete"), 1);
    EXPECT_FALSE(failed->activeSelf());
    world->unloadScene();
    // Finishing left the time scale at 0 and the world is shared by the cases; without this the
    // next one would start frozen.
    world->time().timeScale = 1;
  }
}

// Height alone decides here: at -19 the ride goes on, at -21 it has failed, so the limit lies
// between the two.
TEST_F(Ride, FallingOffTheCourseFailsWithItsReason) {
  engine::LogCapture logs;
  makeCourse();
  rideTo(50);
  vehicle->setPosition({0, -19, 40});
  frames(1);
  EXPECT_EQ(run->outcome(), CourseRun::Outcome::Riding);
  vehicle->setPosition({0, -21, 40});
  frames(1);
  EXPECT_EQ(run->outcome(), CourseRun::Outcome::Failed);
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_TRUE(logs.contains("course failed: the vehicle fell off the course"));
  // This is beyond level 1's finish at -500, so only the earlier failure keeps the ride from
  // completing. The unlocked level still reads as the default 1.
  rideTo(-600);
  EXPECT_FALSE(complete->activeSelf()) << "a failed ride does not finish";
  EXPECT_EQ(store.getInt("ForestLevelUnlocked", 1), 1);
}

TEST_F(Ride, AFallenStoneHittingTheVehicleFailsButAHeldOneDoesNot) {
  engine::LogCapture logs;
  makeCourse();
  vehicle->addComponent<game::Stones>();
  // Without gravity the vehicle keeps the heights the test gives it, also during the long wait for
  // the stone.
  vehicle->get<engine::Rigidbody>()->useGravity = false;
  engine::Object* stone = body("Stone", {0, 6, 300}, {1, 1, 1}, true, true);
  stone->addComponent<game::Stone_Activation>();
  stone->addComponent<game::StoneHit>();
  frames(2);
  EXPECT_EQ(run->outcome(), CourseRun::Outcome::Riding);
  vehicle->setPosition({0, 5.5f, 300});  // touches the held stone: no harm
  frames(3);
  EXPECT_EQ(run->outcome(), CourseRun::Outcome::Riding);
  // The vehicle is moved away before the stone is hung over z 120, so the fall can begin only once
  // the vehicle arrives below it.
  vehicle->setPosition({0, 1, 400});
  stone->setPosition({0, 6, 120});
  frames(2);
  vehicle->setPosition({0, 1, 120});  // in window A3: the stone drops onto the bike
  // These are 2.4 s at 0.02 s a frame; a fall of about five units takes roughly one second under
  // normal gravity.
  frames(120);
  EXPECT_EQ(run->outcome(), CourseRun::Outcome::Failed);
  EXPECT_TRUE(logs.contains("course failed: a stone hit the vehicle"));
}

TEST_F(Ride, ABulletHitFreezesTheHelicopterCourseThreeTenthsOfASecondAfterTheContact) {
  makeCourse("train");
  // The helicopter's own fail panel is the same object as the run's, so one check covers both.
  vehicle->addComponent<game::HelicopterModeStones>()->Levelfail = failed;
  engine::Object* bullet = body("Bullet", {30, 1, 50}, {1, 1, 1}, true, false, true);
  bullet->setTag("Bullet");
  engine::Object* stray = body("Stray", {-30, 1, 50}, {1, 1, 1}, true, false, true);
  rideTo(50);
  stray->setPosition({0, 1, 50});
  frames(5);
  EXPECT_EQ(vehicle->get<game::HelicopterModeStones>()->bulletHits, 0) << "untagged: no hit";
  stray->setPosition({-30, 1, 50});
  bullet->setPosition({0, 1, 50});
  frames(1);  // the contact
  EXPECT_EQ(vehicle->get<game::HelicopterModeStones>()->bulletHits, 1);
  frames(14);  // 0.28 s after it
  EXPECT_FALSE(failed->activeSelf());
  EXPECT_FLOAT_EQ(world->time().timeScale, 1);
  // Sixteen frames after the contact are 0.32 s, just past the 0.3 s delay; fourteen were 0.28 s,
  // just short of it.
  frames(2);
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_FLOAT_EQ(world->time().timeScale, 0);
  frames(1);
  EXPECT_EQ(run->outcome(), CourseRun::Outcome::Failed);
  EXPECT_EQ(run->reason(), "a bullet hit the helicopter");
}

TEST_F(Ride, PanelButtonsRestartGoToTheNextLevelAndPause) {
  makeCourse();
  engine::Object* pause = make("Pause", {});
  pause->setActive(false);
  // The panel is assigned after the run has started, so PauseGame has to read the field when it is
  // called.
  run->pausePanel = pause;
  run->PauseGame();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FLOAT_EQ(world->time().timeScale, 0);
  run->ResumeGame();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_FLOAT_EQ(world->time().timeScale, 1);
  // Nothing is stored, so the current level counts as 1 and the next one is written as 2.
  run->nextLevel();
  EXPECT_EQ(store.getInt("forestLevelNumber", 1), 2);
}

class Streaming : public CourseTest {};

// Chunks stand 100 apart, and the reach goes somewhat beyond the radius of 150: from z 0 the chunk
// at -200 is active and the one at -300 is not. The streamer switches only the chunk objects, so a
// checkpoint turned off inside one is still off when its chunk returns.
TEST_F(Streaming, OnlyChunksNearTheVehicleAreActiveAndTheirInsidesKeepTheirState) {
  engine::Object* v = make("Bike", {0, 0, 0});
  v->setTag("bicycle");
  auto* s = make("Streamer", {})->addComponent<game::CourseStreamer>();
  s->radius = 150;
  std::vector<engine::Object*> chunks;
  for (int i = 0; i < 20; ++i) {
    engine::Object* c = make("Chunk" + std::to_string(i), {0, 0, -100.0f * i});
    make("Checkpoint", {0, 0, -100.0f * i}, c);
    chunks.push_back(c);
    s->chunks.emplace_back(c);
  }
  frames(1);
  EXPECT_EQ(s->activeChunks(), 3);  // 0, -100, -200
  EXPECT_TRUE(chunks[2]->activeSelf());
  EXPECT_FALSE(chunks[3]->activeSelf());
  chunks[1]->child(0)->setActive(false);  // touched by the vehicle
  v->setPosition({0, 0, -1000});
  frames(1);
  // The same reach applies on both sides at first: chunks 8 to 12, from -800 to -1200.
  EXPECT_EQ(s->activeChunks(), 5);
  EXPECT_FALSE(chunks[1]->activeSelf());
  EXPECT_TRUE(chunks[8]->activeSelf());
  v->setPosition({0, 0, 0});
  frames(1);
  EXPECT_TRUE(chunks[1]->activeSelf());
  EXPECT_FALSE(chunks[1]->child(0)->activeSelf()) << "the streamer leaves the insides alone";
  // Behind means larger z. The shorter distance drops the chunk at -800 and keeps the one at -900,
  // while the side ahead is unchanged.
  s->behind = 50;  // less is kept behind the vehicle than ahead of it
  v->setPosition({0, 0, -1000});
  frames(1);
  EXPECT_EQ(s->activeChunks(), 4);  // -900 behind, -1000, -1100 and -1200 ahead
  EXPECT_FALSE(chunks[8]->activeSelf());
  EXPECT_TRUE(chunks[9]->activeSelf());
  EXPECT_TRUE(chunks[12]->activeSelf());
  EXPECT_FALSE(chunks[13]->activeSelf());
}

}  // namespace
}  // namespace fdtest
