/*
 * Runs the frames first and then saves what the renderer holds, checking for a window beforehand
 * so that no frames are spent without one.
 */
#include "app/ScreenshotRun.h"

#include "app/FrontEnd.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/services/RenderService.h"

int runScreenshot(FrontEnd& frontEnd, HeadlessRunner& runner, const std::string& file) {
  if (!frontEnd.windowed()) {
    engine::log("screenshot: no display to draw on; " + file + " not written");
    return 1;
  }
  const int code = runner.run();
  if (!frontEnd.renderer().saveScreenshot(file)) return 1;
  const glm::ivec2 size = frontEnd.renderer().targetSize();
  engine::log("screenshot: " + file + " (" + std::to_string(size.x) + " x " +
              std::to_string(size.y) + ")");
  // A run that ended with a failing code still gets its picture, and the code is passed on.
  return code;
}
