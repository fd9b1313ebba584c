// The on-screen notice while progress is not reaching the disk: shown with the store's
// reason, gone once saving works again.

#include "engine/components/ui/Text.h"
#include "game/ui/SavingNotice.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

// A store whose saving problem the test sets.
class TroubledStore final : public SettingsStore {
 public:
  // Returns the caller's default for each key, as an empty store would; the notice depends on
  // savingProblem alone.
  int32_t getInt(std::string_view, int32_t d) override { return d; }
  using SettingsStore::getInt;
  void setInt(std::string_view, int32_t) override {}
  bool hasKey(std::string_view) override { return false; }
  void flush() override {}
  void deleteAll() override {}
  void endFrame() override {}
  std::vector<std::pair<std::string, int32_t>> list() override { return {}; }
  // An empty text means that saving works, and any other text is the reason shown to the player.
  std::string savingProblem() const override { return problem; }
  std::string problem;
};

class SavingNoticeTest : public FrontEndTest {
 protected:
  // The notice is built on this test's own store, so a test changes what it reports by assigning
  // to problem.
  SavingNoticeTest() : notice(*world, troubled) {}
  // Gives the label when the player could see it, and null both when the notice was never created
  // and when it exists but is hidden.
  Text* label() {
    Object* o = world->findPath("/SavingNotice/Strip/Label");
    return o && o->activeInHierarchy() ? o->get<Text>() : nullptr;
  }
  // Declared before the notice so that it is built first and destroyed last, as the notice is
  // constructed with a reference to it.
  TroubledStore troubled;
  game::SavingNotice notice;
};

TEST_F(SavingNoticeTest, ShowsTheReasonWhileSavingFailsAndGoesWhenItWorks) {
  frames(2);
  EXPECT_EQ(world->findPath("/SavingNotice"), nullptr) << "nothing while saving works";
  troubled.problem = "saving is off: the data folder cannot be written";
  frames(1);
  ASSERT_NE(label(), nullptr);
  EXPECT_EQ(label()->text,
            "Progress is not being saved: saving is off: the data folder cannot be written");
  // A second reason while the notice is already up shows that the text is refreshed and not just
  // set on first display.
  troubled.problem = "the disk is full";
  frames(1);
  ASSERT_NE(label(), nullptr);
  EXPECT_EQ(label()->text, "Progress is not being saved: the disk is full");
  troubled.problem.clear();
  frames(1);
  EXPECT_EQ(label(), nullptr) << "hidden once saving works again";
}

}  // namespace
}  // namespace engine::test
