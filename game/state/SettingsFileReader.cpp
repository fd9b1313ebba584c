/*
 * Loads a JSON file whole and extracts optional text values, reporting trouble through return
 * values.
 */
#include "game/state/SettingsFileReader.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace game {

std::optional<nlohmann::json> SettingsFileReader::read(const std::filesystem::path& file,
                                                       const std::string& prefix) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::log(prefix + ": " + file.string() + ": cannot be read");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns parse exceptions off, so callers must check is_discarded() on the
  // result.
  return nlohmann::json::parse(text.str(), nullptr, false);
}

bool SettingsFileReader::readText(const nlohmann::json& j, const char* key, std::string& out, std::string& fault) {
  auto it = j.find(key);
  // A missing key counts as success and leaves out untouched, so a default placed there beforehand
  // survives.
  if (it == j.end()) return true;
  if (!it->is_string()) {
    fault = std::string("\"") + key + "\" must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace game
