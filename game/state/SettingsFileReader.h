#pragma once
// Reading the build settings file: one JSON object whose keys several readers share.
// Include only from .cpp files (it brings in nlohmann-json).

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class SettingsFileReader {
 public:
  /// The file's JSON (possibly discarded, when not valid JSON), or nothing after logging
  /// "PREFIX: FILE: cannot be read".
  static std::optional<nlohmann::json> read(const std::filesystem::path& file, const std::string& prefix);
  /// Reads one optional text value; a value of another kind sets `fault` and gives false.
  static bool readText(const nlohmann::json& j, const char* key, std::string& out, std::string& fault);
};

}  // namespace game
