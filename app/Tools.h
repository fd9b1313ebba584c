#pragma once
// The command-line tools: check, dump, and the hooks that connect scripted input.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/HeadlessRunner.h"

class GameApp;

/// `familyday check`: checks every scene and template, that every scene of the build list
/// has a file, and the models, materials and animation controllers they name; prints each
/// fault, exits 2 when there is any and 0 when all are sound.
int runCheck(const std::filesystem::path& assets, std::ostream& out);
/// `familyday dump SCENE`: prints the scene's hierarchy with components and field values.
/// Runs the scene's creation callbacks in a scratch world with an in-memory store.
int runDump(const std::filesystem::path& assets, const std::string& scene, std::ostream& out);
/// The hooks that take an input script's axis, key and click commands to the game.
ScriptInputHooks makeScriptHooks(GameApp& app);
