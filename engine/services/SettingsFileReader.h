#pragma once
// Reading a settings file: one JSON object of named values (the build settings, the
// promo keys beside them, the local ad network's settings). A reader walks the object
// key by key: a missing key keeps the caller's value, and the first value of the wrong
// kind becomes the reader's fault, which finish() hands back as one line.
// Include only from .cpp files (it brings in nlohmann-json).
//
//   auto r = SettingsFileReader::open(file);
//   if (!r) return fail("build settings: " + r.error().message);
//   r->text("appVersion", s.appVersion);
//   r->object("androidAdUnits").text("banner", s.android.banner);
//   if (auto done = r->finish(); !done) return fail("build settings: " + done.error().message);

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

class SettingsFileReader {
 public:
  /// The largest settings file read, bytes.
  static constexpr std::size_t kMaxBytes = 1u << 20;

  /// Reads `file`, which must hold one JSON object. Fails with "FILE: cannot be read",
  /// "FILE: too large (over N bytes)", "FILE: not valid JSON" or "FILE: the file must
  /// hold one JSON object".
  static Result<SettingsFileReader> open(const std::filesystem::path& file);

  /// True when the object holds `key` (of any kind).
  bool has(const char* key) const;
  /// Reads a text value.
  void text(const char* key, std::string& out);
  /// Reads true or false.
  void flag(const char* key, bool& out);
  /// Reads true or false into an override that stays unset when the key is missing.
  void flag(const char* key, std::optional<bool>& out);
  /// Reads any number.
  void number(const char* key, double& out);
  /// Reads a whole number that fits `Int`.
  template <class Int>
  void integer(const char* key, Int& out);
  /// Reads a list of texts.
  void texts(const char* key, std::vector<std::string>& out);
  /// Reads an object whose every value is a text ("links": {"store": "https://..."}).
  void textMap(const char* key, std::map<std::string, std::string>& out);
  /// A reader over the nested object `key` (over an empty one when the key is missing).
  /// Its faults are this reader's faults.
  SettingsFileReader object(const char* key);
  /// Readers over the objects of the list `key`, or nothing when the key is missing.
  std::optional<std::vector<SettingsFileReader>> objects(const char* key);
  /// Records `fault` unless `ok` (a value outside its range, a required key missing).
  void require(bool ok, const std::string& fault);

  /// Success, or the first fault: "FILE: \"key\" must be a text".
  Result<void> finish() const;

 private:
  /// A reader over the parsed file; `source` names it in the fault line.
  static Result<SettingsFileReader> fromJson(nlohmann::json value, std::string source);
  struct Shared {
    std::string source;
    std::optional<std::string> fault;
  };
  SettingsFileReader(nlohmann::json object, std::string path, std::shared_ptr<Shared> shared)
      : object_(std::move(object)), path_(std::move(path)), shared_(std::move(shared)) {}
  const nlohmann::json* find(const char* key) const;
  /// The key as the fault names it: "androidAdUnits.banner", "adapters[1].name".
  std::string name(const char* key) const;
  void wrongKind(const char* key, const std::string& kind);
  bool readInteger(const char* key, std::int64_t& out, std::int64_t min, std::int64_t max);

  nlohmann::json object_;
  std::string path_;  // the nested object's place in the file, "" at the top
  std::shared_ptr<Shared> shared_;
};

template <class Int>
void SettingsFileReader::integer(const char* key, Int& out) {
  static_assert(
      sizeof(Int) <= sizeof(std::int64_t) && !(std::is_unsigned_v<Int> && sizeof(Int) == 8),
      "whole numbers read from settings files fit std::int64_t");
  std::int64_t value = 0;
  if (readInteger(key, value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()))
    out = static_cast<Int>(value);
}

}  // namespace engine
