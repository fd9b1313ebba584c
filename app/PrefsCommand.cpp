/*
 * Runs one settings command in three steps: dispatch picks a handler by name and word count, the
 * store is flushed, and only then is the handler's buffered output released. Handlers return the
 * exit code, which a failed save overrides. Errors bypass the buffer and go straight to err.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string_view>

#include "engine/services/SettingsStore.h"

namespace {

constexpr int kOk = 0;
constexpr int kMissing = 1;
constexpr int kBadUsage = 2;
constexpr int kNotSaved = 3;

// Returns the exit code so that a caller can report and leave in one statement.
int usage(std::ostream& err, std::string_view problem) {
  err << "prefs: " << problem << "\n"
      << "usage: familyday prefs list | get KEY | set KEY VALUE | delete-all\n";
  return kBadUsage;
}

/// A whole decimal 32-bit signed integer ("-12", "+7", "0"), nothing else.
std::optional<int32_t> parseInt32(std::string_view text, bool& outOfRange) {
  outOfRange = false;
  // from_chars accepts a minus sign but no plus, so a plus is removed first. It stays in "+-5" and
  // in a lone "+", which then fail to parse.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Tested before the range, so outOfRange is set only for text that is a number throughout:
  // "99999999999" sets it, "99999999999x" does not.
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) outOfRange = true;
  if (ec != std::errc()) return std::nullopt;
  return value;
}

int list(engine::SettingsStore& store, std::ostream& out) {
  for (const auto& [key, value] : store.list()) out << key << " = " << value << "\n";
  return kOk;
}

int get(engine::SettingsStore& store, const std::string& key, std::ostream& out) {
  if (!store.hasKey(key)) {
    // A missing key is an answer to the question, so it goes to the normal output and not to err.
    out << key << " missing\n";
    return kMissing;
  }
  out << store.getInt(key) << "\n";
  return kOk;
}

int set(engine::SettingsStore& store, const std::string& key, const std::string& text,
        std::ostream& out, std::ostream& err) {
  if (key.empty()) return usage(err, "the key is empty");
  bool outOfRange = false;
  // The value is parsed before the store is touched, so bad text leaves the old value in place.
  std::optional<int32_t> value = parseInt32(text, outOfRange);
  if (!value) {
    err << "prefs: \"" << text << "\" is not a 32-bit integer"
        << (outOfRange ? " (out of range -2147483648..2147483647)"
                       : " (expected a whole decimal number)")
        << "; nothing changed\n";
    return kBadUsage;
  }
  store.setInt(key, *value);
  out << key << " = " << *value << "\n";
  return kOk;
}

int dispatch(std::span<const std::string> a, engine::SettingsStore& store, std::ostream& out,
             std::ostream& err) {
  if (a.empty()) return usage(err, "missing subcommand");
  const std::string& cmd = a[0];
  if (cmd == "list" && a.size() == 1) return list(store, out);
  if (cmd == "get" && a.size() == 2) return get(store, a[1], out);
  if (cmd == "set" && a.size() == 3) return set(store, a[1], a[2], out, err);
  if (cmd == "delete-all" && a.size() == 1) {
    // Counted first, because the list is empty after the deletion.
    size_t n = store.list().size();
    store.deleteAll();
    out << "deleted " << n << " keys\n";
    return kOk;
  }
  // Reached when no name and word count matched together: "get" with two keys is a known command
  // with the wrong number of arguments, "gets" is unknown.
  bool known = cmd == "list" || cmd == "get" || cmd == "set" || cmd == "delete-all";
  return usage(
      err, known ? "wrong number of arguments for " + cmd : "unknown subcommand \"" + cmd + "\"");
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, engine::SettingsStore& store,
                    std::ostream& out, std::ostream& err) {
  std::span<const std::string> a(args);
  // Only the view moves, no strings are copied: {"prefs", "get", "Cash"} becomes {"get", "Cash"}.
  if (!a.empty() && a[0] == "prefs") a = a.subspan(1);
  // What a change prints is held back until the change is committed.
  std::ostringstream done;
  int rc = dispatch(a, store, done, err);
  store.flush();
  if (store.hasUnsavedChanges()) {
    std::string why = store.savingProblem();
    err << "prefs: nothing was saved (" << (why.empty() ? "the store could not commit" : why)
        << ")\n";
    // The buffered text is dropped here, so a change that was not committed is never announced.
    return kNotSaved;
  }
  out << done.str();
  return rc;
}
