/*
 * Holds the process's one service table, built on the first call.
 */
#include "engine/services/Services.h"

namespace engine {

Services& services() {
  static Services s;
  return s;
}

}  // namespace engine
