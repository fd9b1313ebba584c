#pragma once
// `familyday prefs ...`: reads and edits the settings store from the command line.
//
//   familyday prefs list               every key, sorted: "KEY = VALUE" per line
//   familyday prefs get KEY            the value; "KEY missing" and exit 1 when missing
//   familyday prefs set KEY VALUE      VALUE a 32-bit signed decimal integer
//   familyday prefs delete-all         deletes every key
//
// Exit codes: 0 done, 1 key missing (get), 2 bad usage or bad value (nothing changed),
// 3 the change could not be saved (a read-only store or folder, a full disk, another
// instance holding the store): nothing is printed on stdout then, and stderr says why.
// The store is flushed before returning; success is printed only after the commit.

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

/// Runs the command. `args` are the words after "prefs" (a leading "prefs" is skipped
/// too), e.g. {"set", "Cash", "500"}. Results go to `out`, errors and usage to `err`.
int runPrefsCommand(const std::vector<std::string>& args, engine::SettingsStore& store,
                    std::ostream& out, std::ostream& err);
