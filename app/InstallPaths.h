#pragma once
// Where the game's read-only files are, for a build tree and for an installed game alike.
//
// An installed game is PREFIX/bin/familyday with its files under PREFIX/share/familyday/
// (cmake --install, the .deb, or the .deb unpacked anywhere): it finds them relative to
// the executable. A build tree's executable finds the checkout's assets and the sounds the
// build synthesised. FAMILYDAY_ASSETS and FAMILYDAY_SOUNDS override both.

#include <filesystem>

/// The folder holding the running executable (from /proc/self/exe), or empty if unknown.
std::filesystem::path executableDir();
/// PREFIX/share/familyday when the executable is PREFIX/bin/familyday and that folder holds
/// the assets; empty otherwise.
std::filesystem::path installedDataDir();
/// $FAMILYDAY_ASSETS, else the installed assets, else the checkout's assets folder.
std::filesystem::path resolveAssetsDir();
/// $FAMILYDAY_SOUNDS, else the installed sounds, else the build tree's synthesised sounds.
std::filesystem::path resolveSoundsDir();
/// $FAMILYDAY_MODULES, else PREFIX/lib/familyday beside the executable's folder (installed
/// or in the build tree), else the build tree's modules folder.
std::filesystem::path resolveModulesDir();
