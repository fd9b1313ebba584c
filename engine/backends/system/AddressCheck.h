#pragma once
// The rule for which addresses may leave the game for the browser or the store.

#include <string>
#include <string_view>

namespace engine {

/// Why `address` must not be opened, or an empty string when it may. Allows http and
/// https with a host, and `storeScheme` (compared without case) when not empty.
std::string addressRefusal(std::string_view address, std::string_view storeScheme);

/// `text` with control characters shown as \xNN, cut to `limit` bytes: safe in a log line.
std::string printable(std::string_view text, std::size_t limit = 200);

/// True when `scheme` is a well-formed scheme name that cannot reach local content.
bool isAcceptableStoreScheme(std::string_view scheme);

}  // namespace engine
