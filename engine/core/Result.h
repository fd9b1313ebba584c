#pragma once
// The one way a call says "this failed" for bad data and failed outside calls: a
// Result<T> holds either the value or an Error whose text is one readable line naming
// the thing and the reason. Callers test it; nothing throws.
//
//   Result<Scene> loadScene(std::string_view name);
//   auto scene = loadScene("Gameplay");
//   if (!scene) { engine::log(scene.error().message); return; }
//
// Result<void> is a plain success-or-error. The type is [[nodiscard]]: a Result that
// is dropped unread is a compile error under -Werror.

#include <string>
#include <utility>

#include <tl/expected.hpp>

namespace engine {

/// Why a call failed: one line, with no trailing newline, that names the thing and the
/// reason ("scene \"Gameplay\": the scene file is missing").
struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result : public tl::expected<T, Error> {
 public:
  using tl::expected<T, Error>::expected;
  Result(tl::expected<T, Error> e) : tl::expected<T, Error>(std::move(e)) {}  // NOLINT
};

}  // namespace engine

// A Result is an expected to the library's monadic calls (and_then, or_else, ...), so a
// step that itself returns a Result chains: `load(p).and_then(parse)`.
namespace tl::detail {
template <class T>
struct is_expected_impl<engine::Result<T>> : std::true_type {};
}  // namespace tl::detail

namespace engine {

/// The error side of a Result: `return fail("settings file " + path + ": not JSON");`
inline tl::unexpected<Error> fail(std::string message) {
  return tl::unexpected<Error>(Error{std::move(message)});
}

}  // namespace engine
