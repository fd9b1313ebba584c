/*
 * The three resolvers share one order: a non-empty environment value, then a folder located from
 * the running executable's own path, then a built-in constant. Nothing is cached, so a call asks
 * the environment and the file system again.
 */
#include "app/InstallPaths.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path installedDataDir() {
  const fs::path bin = executableDir();
  // An executable in /opt/game/bin leads to /opt/game/share/familyday.
  if (bin.empty() || bin.filename() != "bin") return {};
  fs::path share = bin.parent_path() / "share" / "familyday";
  std::error_code ec;
  return fs::is_directory(share / "assets" / "scenes", ec) ? share : fs::path();
}

fs::path resolveAssetsDir() {
  if (const char* a = std::getenv("FAMILYDAY_ASSETS"); a && *a) return a;
  if (fs::path share = installedDataDir(); !share.empty()) return share / "assets";
  return FD_ASSETS_DIR;
}

fs::path resolveSoundsDir() {
  if (const char* s = std::getenv("FAMILYDAY_SOUNDS"); s && *s) return s;
  if (fs::path share = installedDataDir(); !share.empty()) return share / "sounds";
  return FD_SOUNDS_DIR;
}

fs::path resolveModulesDir() {
  if (const char* m = std::getenv("FAMILYDAY_MODULES"); m && *m) return m;
  const fs::path bin = executableDir();
  std::error_code ec;
  // With an unknown executable folder this path would be the relative lib/familyday, so the empty
  // case is excluded.
  if (fs::path beside = bin.parent_path() / "lib" / "familyday";
      !bin.empty() && fs::is_directory(beside, ec))
    return beside;
  return FD_MODULES_DIR;
}
