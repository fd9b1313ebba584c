// Recording in a window: the keyboard's and gamepad's events, as SDL delivers them, become
// key lines of an input script on the frames they arrived, and the script ends with quit.

#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/FrontEnd.h"
#include "app/GameApp.h"
#include "app/InputRecorder.h"
#include "app/WindowLoop.h"
#include "engine/services/WindowService.h"

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

void pushKeysPadAndQuit(std::chrono::milliseconds gap) {
  SDL_Event down = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_E);
  SDL_PushEvent(&down);
  std::this_thread::sleep_for(gap);
  SDL_Event up = keyEvent(SDL_KEYUP, SDL_SCANCODE_E);
  SDL_PushEvent(&up);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  SDL_PushEvent(&pad);
  std::this_thread::sleep_for(gap);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
}

// Records a windowed session of the UiTest scene while `player` sends its events (from a
// thread while the loop runs, or all before it starts), and checks the script it wrote.
void recordAndCheck(const std::function<void()>& player, bool beforeTheLoop) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("fd_record-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  GameApp app({std::string(FD_SOURCE_DIR) + "/assets", dir, "UiTest", std::nullopt});
  FrontEnd fe(app, {.windowed = true, .size = {640, 360}, .sound = false});
  if (!fe.windowed()) GTEST_SKIP() << "no display for a window";
  ASSERT_TRUE(app.start());
  fe.window()->setPauseWhenUnfocused(false);
  const std::string file = (dir / "session.txt").string();
  InputRecorder recorder(app, file);
  ASSERT_TRUE(recorder.ok());
  std::thread thread;
  if (beforeTheLoop) player();
  else thread = std::thread(player);
  EXPECT_EQ(WindowLoop(app, fe, &recorder).run(), 0);
  if (thread.joinable()) thread.join();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  const size_t down = s.find(" key E down\n"), up = s.find(" key E up\n");
  ASSERT_NE(down, std::string::npos) << s;
  ASSERT_NE(up, std::string::npos) << s;
  EXPECT_LT(down, up);
  EXPECT_NE(s.find(" key PadStart down\n"), std::string::npos) << s;
  EXPECT_NE(s.find(" quit 0\n"), std::string::npos) << s;
  EXPECT_EQ(s.rfind("frame ", down), s.rfind("\n", down) + 1) << "each line is a frame line";
  std::filesystem::remove_all(dir);
}

TEST(InputRecorderWindow, KeysArriveAsScriptLinesEndingWithQuit) {
  recordAndCheck(
      [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        pushKeysPadAndQuit(std::chrono::milliseconds(150));
      },
      false);
}

// A slow first frame (or a busy machine) hands the loop the keys and the close in one poll:
// the keys are still recorded before the quit line.
TEST(InputRecorderWindow, KeysThatCameWithTheCloseAreKept) {
  recordAndCheck([] { pushKeysPadAndQuit(std::chrono::milliseconds(0)); }, true);
}

}  // namespace
