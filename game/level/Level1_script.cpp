/*
 * Returns empty statics, so registration adds no fields and no TaskCounter value has a row.
 */
#include "game/level/Level1_script.h"

namespace game {

const std::vector<Level1_script::Field>& Level1_script::fields() {
  static const std::vector<Field> none;
  return none;
}

const TaskTable& Level1_script::tasks() const {
  static const TaskTable none;
  return none;
}

}  // namespace game
