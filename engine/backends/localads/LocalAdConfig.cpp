#include "engine/backends/localads/LocalAdConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads the whole object; returns "" or the first fault.
std::string readConfig(const json& j, LocalAdConfig& c) {
  if (!j.is_object()) return "the file must hold one JSON object";
  if (j.contains("adapters")) {
    if (!j["adapters"].is_array()) return "\"adapters\" must be a list";
    c.adapters.clear();
    for (const json& a : j["adapters"]) {
      if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) return "each adapter needs a \"name\" text";
      LocalAdConfig::Adapter ad{a["name"].get<std::string>(), a.value("ready", true), a.value("latencyMs", 0),
                                a.value("description", std::string())};
      c.adapters.push_back(std::move(ad));
    }
  }
  c.initLatencyMs = j.value("initLatencyMs", c.initLatencyMs);
  c.loadLatencyMs = j.value("loadLatencyMs", c.loadLatencyMs);
  c.fillRate = j.value("fillRate", c.fillRate);
  c.seed = j.value("seed", c.seed);
  if (j.contains("failureMessages")) c.failureMessages = j["failureMessages"].get<std::vector<std::string>>();
  c.rewardSeconds = j.value("rewardSeconds", c.rewardSeconds);
  if (j.contains("reward")) {
    c.rewardType = j["reward"].value("type", c.rewardType);
    c.rewardAmount = j["reward"].value("amount", c.rewardAmount);
  }
  if (c.initLatencyMs < 0 || c.initLatencyMs > 60000 || c.loadLatencyMs < 0 || c.loadLatencyMs > 60000)
    return "latencies must be 0..60000 ms";
  if (!(c.fillRate >= 0 && c.fillRate <= 1)) return "\"fillRate\" must be 0..1";
  if (!(c.rewardSeconds > 0 && c.rewardSeconds <= 600)) return "\"rewardSeconds\" must be above 0 and at most 600";
  if (c.failureMessages.empty()) c.failureMessages.push_back("No fill.");
  return "";
}

}  // namespace

LocalAdConfig LocalAdConfig::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log("local ads: " + file.string() + ": cannot be read: using the defaults");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  json j = json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    log("local ads: " + file.string() + ": not valid JSON: using the defaults");
    return {};
  }
  LocalAdConfig c;
  std::string fault;
  try {
    fault = readConfig(j, c);
  } catch (const json::exception& e) {
    fault = std::string("a value of the wrong kind (") + e.what() + ")";
  }
  if (!fault.empty()) {
    log("local ads: " + file.string() + ": " + fault + ": using the defaults");
    return {};
  }
  return c;
}

}  // namespace engine
