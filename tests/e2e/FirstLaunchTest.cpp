// The first launch through the real executable, from a fresh data folder: the privacy
// policy holds the splash until the player accepts it, the main menu's Play reaches the
// level grid, a second launch never shows the policy again, and the autoplayer plays as a
// new player through the menus' own buttons.

#include <gtest/gtest.h>

#include <string>

#include "e2e/Run.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "engine/services/SettingsStore.h"

namespace {

TEST(FirstLaunch, ThePolicyComesBeforeAnyMenuAndOnlyOnce) {
  TempDir d("firstlaunch");
  const std::string first = d.file("first.txt",
                                   "at 4 print scene\n"
                                   "at 4 print /SplashCanvas/PrivacyPolicy\n"
                                   "at 4 print key PolicyAgreed\n"
                                   "at 4.1 click /SplashCanvas/PrivacyPolicy/Card/Accept\n"
                                   "at 5 print scene\n"
                                   "at 5 print key PolicyAgreed\n"
                                   "at 5.5 click /MenuCanvas/Play\n"
                                   "at 6 print scene\n"
                                   "at 6.1 quit 0\n");
  RunResult r = runFamilyday("--headless --data-dir " + d.str() + " --input " + first);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.has("# scene Splash 0")) << r.out;  // the splash timer did not skip it
  EXPECT_TRUE(r.has("# /SplashCanvas/PrivacyPolicy position=(0.00, 0.00, 0.00) active=true"))
      << r.out;
  EXPECT_TRUE(r.has("# key PolicyAgreed missing")) << r.out;
  EXPECT_TRUE(r.has("# scene MainMenu 1")) << r.out;
  EXPECT_TRUE(r.has("# key PolicyAgreed = 1")) << r.out;
  EXPECT_TRUE(r.has("# scene LevelSelection 2")) << r.out;

  const std::string again = d.file("again.txt",
                                   "at 1 print /SplashCanvas/PrivacyPolicy\n"
                                   "at 2.6 print scene\n"
                                   "at 2.7 quit 0\n");
  RunResult second = runFamilyday("--headless --data-dir " + d.str() + " --input " + again);
  EXPECT_EQ(second.code, 0) << second.out;
  EXPECT_TRUE(second.has("# /SplashCanvas/PrivacyPolicy position=(0.00, 0.00, 0.00) active=false"))
      << second.out;
  EXPECT_TRUE(second.has("# scene MainMenu 1")) << second.out;
}

// The shop is a screen of its own: the main menu's Outfit button leads there.
TEST(FirstLaunch, TheMainMenuLeadsToTheShop) {
  TempDir d("toshop");
  const std::string script = d.file("shop.txt",
                                    "at 4.1 click /SplashCanvas/PrivacyPolicy/Card/Accept\n"
                                    "at 5 click /MenuCanvas/Outfit\n"
                                    "at 8 print scene\n"
                                    "at 8.1 quit 0\n");
  RunResult r = runFamilyday("--headless --data-dir " + d.str() + " --input " + script);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.has("# scene Shop 11")) << r.out;
}

TEST(FirstLaunch, QuittingThePolicyEndsTheRunAndStoresNothing) {
  TempDir d("declined");
  const std::string script = d.file("quit.txt",
                                    "at 3 click /SplashCanvas/PrivacyPolicy/Card/Quit\n"
                                    "at 3.5 print key PolicyAgreed\n"
                                    "at 10 quit 3\n");
  RunResult r = runFamilyday("--headless --data-dir " + d.str() + " --input " + script);
  EXPECT_EQ(r.code, 0) << r.out;  // the game quit by itself before the script's quit 3
  EXPECT_TRUE(r.has("privacy policy declined: quitting")) << r.out;
  EXPECT_FALSE(r.has("# key PolicyAgreed = 1")) << r.out;
}

// The log line at which each step of a new player's first two levels shows, in order.
TEST(FirstLaunch, TheAutoplayerPlaysTheFirstOpenLevelThenTheOneItOpened) {
  TempDir d("newplayer");
  const std::string script = d.file("grid.txt",
                                    "when \"scene loaded: LevelSelection\" print /Canvas/Level1\n"
                                    "when \"scene loaded: LevelSelection\" print /Canvas/Level2\n");
  RunResult r =
      runFamilyday("--headless --autoplay --levels 2 --data-dir " + d.str() + " --input " + script);
  ASSERT_EQ(r.code, 0) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
  const char* steps[] = {
      "privacy policy accepted",
      "scene loaded: MainMenu (build position 1)",
      "scene loaded: LevelSelection (build position 2)",
      "autoplay: the grid offers level 1: pressing it",
      "scene loaded: Gameplay (build position 3)",
      "autoplay: level 0 complete",
      "scene loaded: LevelSelection (build position 2)",
      "autoplay: the grid offers level 2: pressing it",
      "autoplay: level 1 complete",  // the level the grid stored before Gameplay loaded
      "autoplay: done: 2 levels complete",
  };
  size_t at = 0;
  for (const char* step : steps) {
    size_t found = r.out.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step;
    at = found + 1;
  }
  // On the first visit only the first button is open.
  EXPECT_NE(r.out.find("# /Canvas/Level1 position="), std::string::npos) << r.out;
  const size_t one = r.out.find("# /Canvas/Level1 position=");
  const size_t two = r.out.find("# /Canvas/Level2 position=");
  ASSERT_NE(two, std::string::npos);
  EXPECT_NE(r.out.find("interactable=true", one), std::string::npos);
  EXPECT_LT(r.out.find("interactable=true", one), two);
  EXPECT_NE(r.out.substr(two, r.out.find('\n', two) - two).find("interactable=false"),
            std::string::npos)
      << r.out.substr(two, 200);
  auto store = engine::openSqliteSettings(d.path / "settings.db");
  EXPECT_EQ(store->getInt("PolicyAgreed", 0), 1);
  EXPECT_EQ(store->getInt("SelectedLevel", -1), 1);
  EXPECT_EQ(store->getInt("Level1", 0), 1);
  EXPECT_EQ(store->getInt("Level2", 0), 1);
}

}  // namespace
