/*
 * Holds the one Services object, built on the first call.
 */
#include "engine/services/services.h"

namespace engine {

Services& services() {
  static Services s;
  return s;
}

}  // namespace engine
