// The first launch through the real executable, from a fresh data folder: the privacy
// policy holds the splash until the player accepts it, the main menu's Play reaches the
// level grid, and a second launch never shows the policy again.

#include <gtest/gtest.h>

#include <string>

#include "e2e/Run.h"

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

}  // namespace
