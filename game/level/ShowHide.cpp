/*
 * Both operations set the active flag whatever its current value.
 */
#include "game/level/ShowHide.h"

#include "engine/core/Object.h"

namespace game {

void ShowHide::Show() { object().setActive(true); }

void ShowHide::Hide() { object().setActive(false); }

}  // namespace game
