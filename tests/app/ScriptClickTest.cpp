// An input script's `click PATH` in a headless run of the real executable goes through
// the UI hit test at the element's centre, as a mouse press there would.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(ScriptClick, ReachesWhatTheHitTestFindsAtTheCentre) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("fd_script_click-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "clicks.txt") << "frame 2 click /Main/PlayButton\n"
                                       "frame 3 click /Main/LockedButton\n"
                                       "frame 4 click /Main/CoveredButton\n"
                                       "frame 5 click /Main/Volume\n"
                                       "frame 7 print /Main/Volume\n"
                                       "frame 8 quit 0\n";
  const std::string cmd = std::string(FD_BINARY_DIR) +
                          "/app/familyday --headless --scene UiTest --input " +
                          (dir / "clicks.txt").string() + " --data-dir " + dir.string() + " > " +
                          (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dir / "log.txt");
  std::stringstream log;
  log << in.rdbuf();
  const std::string text = log.str();
  EXPECT_EQ(text.find("click on /Main/PlayButton hit nothing"), std::string::npos) << text;
  EXPECT_NE(text.find("click on /Main/LockedButton hit nothing"), std::string::npos) << text;
  EXPECT_NE(text.find("click on /Main/CoveredButton hit nothing"), std::string::npos) << text;
  // The slider's centre is half way along its track.
  EXPECT_NE(text.find("# /Main/Volume position=(0.00, 0.00, 0.00) active=true value=0.5"),
            std::string::npos)
      << text;
  std::filesystem::remove_all(dir);
}

}  // namespace
