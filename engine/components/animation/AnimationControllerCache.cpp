/*
 * Keeps parsed animation controllers in one process-wide map keyed by asset name. A lookup returns
 * the stored entry or loads the file and stores the outcome, failure included.
 */
#include "engine/components/animation/AnimationControllerCache.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Cache {
  std::filesystem::path fallbackDir = "assets";
  // A null pointer in the map means that loading was tried and failed, which differs from having
  // no entry.
  std::map<std::string, std::shared_ptr<const AnimationControllerDef>, std::less<>> defs;
};
Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

std::shared_ptr<const AnimationControllerDef> AnimationControllerCache::get(
    const std::string& name, const std::filesystem::path& assetsDir) {
  Cache& c = cache();
  // The folder is not part of the key: once a name is stored, a different assetsDir has no effect
  // until clear().
  if (auto it = c.defs.find(name); it != c.defs.end()) return it->second;
  const std::filesystem::path& dir = assetsDir.empty() ? c.fallbackDir : assetsDir;
  std::shared_ptr<const AnimationControllerDef> result;
  if (auto def = loadAnimationControllerFile((dir / "animation" / (name + ".json")).string()))
    result = std::make_shared<const AnimationControllerDef>(*std::move(def));
  else log("animation controller \"" + name + "\": " + def.error().message);
  c.defs[name] = result;
  return result;
}

void AnimationControllerCache::setAssetsDir(std::filesystem::path dir) {
  cache().fallbackDir = std::move(dir);
}

// Controllers still held through a shared_ptr elsewhere outlive this; only the map lets go of
// them.
void AnimationControllerCache::clear() { cache().defs.clear(); }

}  // namespace engine
