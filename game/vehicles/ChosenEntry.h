#pragma once
// Which entry of a scene's array a one-based number chosen in the menus names.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The zero-based entry for the one-based `number` (the menus count from 1): number - 1.
/// A number below 1 or above `count` names no entry: one log line naming `what` and the
/// number, and the first entry is used instead. Nothing when `count` is 0.
std::optional<std::size_t> chosenEntry(int32_t number, std::size_t count, std::string_view what);

}  // namespace game
