/*
 * Turns a one-based menu number into an index, falling back to the first entry so that a non-empty
 * array always yields a valid one.
 */
#include "game/vehicles/ChosenEntry.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

std::optional<std::size_t> chosenEntry(int32_t number, std::size_t count, std::string_view what) {
  if (count == 0) return std::nullopt;
  // The lower bound is tested first, so a negative number never reaches the unsigned cast.
  if (number >= 1 && static_cast<std::size_t>(number) <= count)
    return static_cast<std::size_t>(number - 1);
  engine::log(std::string(what) + " " + std::to_string(number) + " is not between 1 and " +
              std::to_string(count) + "; using 1");
  return 0;
}

}  // namespace game
