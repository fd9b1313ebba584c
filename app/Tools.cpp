/*
 * Serves three uses: checking an assets folder, printing a scene's objects, and connecting
 * scripted input to a running app. The check and the dump register the component types, read
 * through SceneData, write to the given stream and return 0 or 2. The hooks instead reach the live
 * input service and the app's world, which must both outlive them.
 */
#include "app/Tools.h"

#include <ostream>

#include "app/GameApp.h"
#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/components/render/RenderAssets.h"
#include "engine/components/ui/UiSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/services/AnimationController.h"
#include "engine/services/InputService.h"
#include "engine/services/ModelAsset.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"
#include "game/state/SceneCatalogue.h"

namespace {

// Every scene of the build list needs a file: the game loads them by name or position.
void checkCatalogue(const engine::SceneData& data, std::vector<std::string>& faults) {
  std::error_code ec;
  if (!std::filesystem::is_directory(data.assetsDir() / "scenes", ec)) {
    faults.push_back(data.assetsDir().string() + ": no scenes folder; is this an assets folder?");
    // Without the folder each scene of the list would be reported as missing, so one line stands
    // for them all.
    return;
  }
  for (std::string_view name : game::SceneCatalogue::buildOrder()) {
    const std::filesystem::path p = data.scenePath(std::string(name));
    if (!std::filesystem::exists(p, ec))
      faults.push_back(p.string() + ": the scene \"" + std::string(name) +
                       "\" of the build list has no file");
  }
}

// Reads one named model, material or animation controller as the game would; "" when sound.
std::string checkAsset(const std::filesystem::path& assets, engine::AssetKind kind,
                       const std::string& name) {
  // Whatever is neither a model nor a material is looked for under "animation"; checkNamedAssets
  // lets only the three kinds through.
  const char* folder = kind == engine::AssetKind::Model      ? "models"
                       : kind == engine::AssetKind::Material ? "materials"
                                                             : "animation";
  const std::filesystem::path p = assets / folder / (name + ".json");
  std::string text;
  if (!engine::readFile(p, text)) return p.string() + ": cannot read the file";
  if (kind == engine::AssetKind::Model) {
    // The parsed result is thrown away: only whether it parses matters, and the parser's message
    // becomes the fault line after the path.
    if (auto model = engine::ModelAsset::parse(text); !model)
      return p.string() + ": " + model.error().message;
  } else if (kind == engine::AssetKind::Material) {
    if (auto m = engine::RenderAssets::parseMaterial(text); !m)
      return p.string() + ": " + m.error().message;
  } else if (auto def = engine::parseAnimationController(text, p.string()); !def) {
    return def.error().message;  // already names the file
  }
  return {};
}

void checkNamedAssets(const engine::SceneData& data, std::vector<std::string>& faults) {
  for (auto& [kind, name] : data.namedAssets()) {
    if (kind != engine::AssetKind::Model && kind != engine::AssetKind::Material &&
        kind != engine::AssetKind::AnimationController)
      continue;
    if (!data.hasAsset(kind, name)) continue;  // the scene's own fault line names it
    if (std::string f = checkAsset(data.assetsDir(), kind, name); !f.empty()) faults.push_back(f);
  }
}

}  // namespace

int runCheck(const std::filesystem::path& assets, std::ostream& out) {
  // Component types must be in the registry before scene data is checked against it.
  registerAllComponents();
  engine::SceneData data(assets, engine::Registry::instance());
  std::vector<std::string> faults;
  checkCatalogue(data, faults);
  // Faults from all three checks are gathered before printing, so one run shows them together and
  // not just the first.
  for (auto& f : data.checkAll()) faults.push_back(f);
  checkNamedAssets(data, faults);
  for (auto& f : faults) out << f << "\n";
  if (faults.empty()) {
    out << "check: " << data.sceneNames().size() << " scenes and " << data.templateNames().size()
        << " templates are sound\n";
    return 0;
  }
  out << "check: " << faults.size() << " fault(s)\n";
  return 2;
}

namespace {
// Walks the tree depth first, a parent before its children. Each level indents by two spaces, so
// an object at depth 2 starts after four, its components after six and their fields after eight.
void dumpObject(const engine::Object& o, int depth, std::ostream& out) {
  std::string pad(static_cast<size_t>(depth) * 2, ' ');
  out << pad << o.path();
  if (!o.tag().empty()) out << " tag=" << o.tag();
  // This is the object's own flag: a child of an inactive parent is not marked unless it is
  // switched off itself.
  if (!o.activeSelf()) out << " inactive";
  if (o.persistent) out << " persistent";
  glm::vec3 p = o.local().position;
  out << " at (" << p.x << ", " << p.y << ", " << p.z << ")\n";
  for (auto& c : o.components()) {
    out << pad << "  [" << c->typeName() << "]" << (c->enabled() ? "" : " disabled") << "\n";
    // A component without type information gets only its name line.
    if (const engine::TypeInfo* t = c->type())
      for (auto& f : t->fields) out << pad << "    " << f.name << " = " << f.show(*c) << "\n";
  }
  for (auto& ch : o.children()) dumpObject(*ch, depth + 1, out);
}
}  // namespace

int runDump(const std::filesystem::path& assets, const std::string& scene, std::ostream& out) {
  registerAllComponents();
  engine::MemorySettingsStore store;
  // The global services point at this local store, so the dump reads no stored settings of the
  // player, and the pointer has to be cleared before the function returns.
  engine::services().settings = &store;
  int code = 0;
  {
    // The inner block destroys the world while the services it was built on are still set; they
    // are reset only after it.
    engine::World w(engine::standardWorldContext());
    engine::SceneData data(assets, engine::Registry::instance());
    w.scenes().setSource(&data);
    auto prepared = data.prepare(scene);
    if (!prepared) {
      code = 2;
    } else {
      prepared->create(w);
      out << "scene " << scene << "\n";
      for (auto& r : w.roots()) dumpObject(*r, 0, out);
    }
  }
  // Clears every service, not only the settings, so a caller must not expect services set up
  // earlier to survive a dump.
  engine::services() = {};
  return code;
}

namespace {
// A script's click presses the pointer at the centre of the object's rectangle, so it
// reaches whatever the UI hit test finds there, as a mouse click would.
bool clickThroughUi(GameApp& app, engine::InputService& in, const std::string& path) {
  engine::UiSystem* ui = app.world().system<engine::UiSystem>();
  engine::Object* o = app.world().findPath(path);
  if (!ui || !o) return false;
  const std::optional<glm::vec4> rect = ui->rectOf(*o);
  if (!rect) return false;
  // The rectangle is x, y, width, height: (100, 40, 60, 20) has its centre at (130, 50).
  const glm::vec2 centre(rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f);
  // The click is refused when nothing lies under the centre, so the script learns of it through
  // the false result.
  if (!ui->targetAt(centre)) return false;
  in.click(centre);
  return true;
}
}  // namespace

ScriptInputHooks makeScriptHooks(GameApp& app) {
  ScriptInputHooks h;
  engine::InputService* in = engine::services().input;
  // Without an input service the hooks stay empty, and a caller has to test one before calling it,
  // as MenuAutoplay does with click.
  if (!in) return h;
  h.beginFrame = [in] { in->beginFrame(); };
  h.setAxis = [in](const std::string& axis, float v) {
    // Scripted values go in under their own source, apart from the other sources of the same axis.
    in->setAxisSource(engine::AxisSource::Script, axis, v);
  };
  h.key = [in](const std::string& key, const std::string& action) {
    if (action == "press") return in->pressKey(key);
    // Any action other than "press" and "down" releases the key, which is how "up" works.
    return in->setKey(key, action == "down");
  };
  h.click = [in, &app](const std::string& path) { return clickThroughUi(app, *in, path); };
  return h;
}
