#pragma once
// Input scripts of the headless runner: one command a line, '#' starts a comment.
//
//   at 2.5 axis Vertical 1              at 2.5 s of run time (frames x frame time)
//   frame 120 key LeftShift down        at frame 120; also: up, press
//   when "levelcomplete" quit 0         the frame after a log line containing the text
//   at 3 click "/Canvas/Objectives/OK"  click a UI object by its path
//   at 4 move /Mother /Level3/Spot1     move an object to another object's position
//   at 5 set SelectedLevel 3            write a stored key
//   at 6 print /Mother | scene | time | key Cash
//   at 90 quit 1                        end the run with this exit code
//
// The full syntax is in docs/input-scripts.md.

#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
  enum class Trigger { At, Frame, When };
  enum class Kind { Axis, Key, Click, Move, Set, Print, Quit };
  Trigger trigger = Trigger::At;
  double at = 0;     // At: seconds of run time
  long frame = 0;    // Frame: frames completed
  std::string when;  // When: text of a log line
  Kind kind = Kind::Quit;
  std::vector<std::string> args;  // the command's words after its name
  double number = 0;              // Axis: the value; Set: the value to store; Quit: the exit code
  int line = 0;
};

struct InputScript {
  std::vector<ScriptCommand> commands;
};

/// The largest script file a run reads: a script is a few hundred lines at most.
inline constexpr size_t kMaxInputScriptBytes = 1 << 20;

/// Parses a script. On a bad line returns nothing and sets `error` to
/// "FILE:LINE: reason".
std::optional<InputScript> parseInputScript(const std::string& text, const std::string& fileName,
                                            std::string& error);
/// Reads and parses a script file of at most kMaxInputScriptBytes; on failure returns
/// nothing and sets `error` to one line naming the file and the reason.
std::optional<InputScript> loadInputScript(const std::string& path, std::string& error);
