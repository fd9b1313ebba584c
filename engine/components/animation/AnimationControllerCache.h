#pragma once
// Controller assets (assets/animation/NAME.json), each read and parsed once per process
// and shared by every Animator that names it.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/AnimationController.h"

namespace engine {

class AnimationControllerCache {
 public:
  /// The definition of asset `name`, or nullptr after one log line naming the file and
  /// the fault (a broken asset is not read again).
  /// `assetsDir` is the folder of the first read (empty: the one set by setAssetsDir).
  static std::shared_ptr<const AnimationControllerDef> get(
      const std::string& name, const std::filesystem::path& assetsDir = {});
  /// The assets folder used when the caller knows none (tests, tools).
  static void setAssetsDir(std::filesystem::path dir);
  /// Forgets every loaded asset (tests that rewrite assets).
  static void clear();
};

}  // namespace engine
