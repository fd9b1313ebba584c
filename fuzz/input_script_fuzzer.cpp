// Feeds arbitrary text to the input-script parser: it must end with a script or one
// "FILE:LINE: reason" line, never a crash, a hang or an exception; what it accepts
// must hold what every command needs to run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = parseInputScript(text, "fuzz.txt", error);
  if (!script) {
    if (error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();  // a refusal names the file
    return 0;
  }
  for (const ScriptCommand& c : script->commands) {
    if (c.line < 1) __builtin_trap();
    if (c.trigger == ScriptCommand::Trigger::At && !(std::isfinite(c.at) && c.at >= 0))
      __builtin_trap();
    if (c.trigger == ScriptCommand::Trigger::Frame && c.frame < 0) __builtin_trap();
  }
  return 0;
}
