#include "game/level/SkinMaterial.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/log.h"

namespace game {

void SkinMaterial::apply(engine::Object* mesh, const engine::MaterialRef& m, const char* who) {
  if (!mesh) {
    engine::log(std::string(who) + ": no body mesh to dress");
    return;
  }
  auto* s = mesh->get<SkinMaterial>();
  if (!s) s = mesh->addComponent<SkinMaterial>();
  s->material = m;
}

}  // namespace game
