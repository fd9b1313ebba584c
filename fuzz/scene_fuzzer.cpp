// Feeds arbitrary text to the scene loader as a scene file (and, after a line "//T", as
// the template T it may include): the check and the load must end with a built scene or
// lines naming the faults, never a crash, a hang or a half-built scene.
// The component types cover every field kind the loader binds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/WorldContext.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneData.h"

namespace {

namespace fs = std::filesystem;

struct Target : engine::Component {
  int hits = 0;
  std::string text;
  void Hit() { ++hits; }
  void HitWith(int n) { hits += n; }
  void Say(const std::string& s) { text = s; }
};

struct Probe : engine::Component {
  float speed = 1;
  int count = 0;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0};
  std::vector<float> weights;
  engine::Handle<engine::Object> other;
  engine::Handle<Target> target;
  std::vector<engine::Handle<engine::Object>> list;
  engine::TemplateRef spawn;
  engine::OnClick onClick;
};

struct Folder {
  Folder() {
    char name[] = "/tmp/fd-scene-fuzz-XXXXXX";
    if (!::mkdtemp(name)) __builtin_trap();
    dir = name;
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "materials");
    std::ofstream(dir / "materials" / "Red.json") << "{}";
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

engine::Registry& registry() {
  static engine::Registry& reg = []() -> engine::Registry& {
    engine::setLogToStdout(false);
    auto& r = engine::Registry::instance();
    r.add<Target>("Target")
        .op("Hit", &Target::Hit)
        .op("HitWith", &Target::HitWith)
        .op("Say", &Target::Say);
    r.add<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("weights", &Probe::weights)
        .field("other", &Probe::other)
        .field("target", &Probe::target)
        .field("list", &Probe::list)
        .field("spawn", &Probe::spawn)
        .field("onClick", &Probe::onClick);
    return r;
  }();
  return reg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folder folder;
  engine::Registry& reg = registry();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string templ;
  if (auto at = text.find("\n//T\n"); at != std::string::npos) {
    templ = text.substr(at + 5);
    text.resize(at);
  }
  std::ofstream(folder.dir / "scenes" / "Fuzz.json", std::ios::trunc | std::ios::binary) << text;
  const fs::path templFile = folder.dir / "templates" / "T.json";
  std::error_code ec;
  fs::remove(templFile, ec);
  if (!templ.empty()) std::ofstream(templFile, std::ios::trunc | std::ios::binary) << templ;

  engine::SceneData scenes(folder.dir, reg);
  const std::vector<std::string> faults = scenes.checkScene("Fuzz");
  engine::World world(engine::WorldContext{.types = &reg});
  world.scenes().setSource(&scenes);
  world.scenes().setBuildList({"Fuzz"});
  const bool loaded = world.scenes().loadNow("Fuzz");
  // What the check calls sound must load, and what it refuses must not load.
  if (faults.empty() != loaded) __builtin_trap();
  for (int i = 0; i < 3; ++i) world.frame(1.0f / 60);
  return 0;
}
