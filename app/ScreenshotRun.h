#pragma once
// `familyday --screenshot FILE [--frames N]`: draws N frames (default 60) of the chosen
// scene in a hidden window at a fixed frame time, with the input script if one is
// given, then writes the last frame as a PNG.

#include <string>

class GameApp;
class FrontEnd;
class HeadlessRunner;

/// Runs `runner` to its end and saves the picture to `file`; 0 on success, 1 when there
/// is no window (no display) or the file cannot be written.
int runScreenshot(FrontEnd& frontEnd, HeadlessRunner& runner, const std::string& file);
