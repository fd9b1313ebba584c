/*
 * Fills a configuration from a settings file, starting with the struct's defaults, and checks its
 * ranges. `read` opens the file, passes the reader to `readConfig` and returns the result only if
 * `finish` reports no fault. `load` serves callers that must go on regardless: on failure it gives
 * a fresh set of defaults, not the partly filled one.
 */
#include "engine/backends/localads/LocalAdConfig.h"

#include "engine/core/Log.h"
#include "engine/services/SettingsFileReader.h"

namespace engine {
namespace {

void readAdapters(SettingsFileReader& r, LocalAdConfig& c) {
  auto adapters = r.objects("adapters");
  if (!adapters) return;
  // The default adapter goes only once the file brings its own list, so an empty list leaves no
  // adapters.
  c.adapters.clear();
  for (SettingsFileReader& a : *adapters) {
    LocalAdConfig::Adapter ad;
    a.require(a.has("name"), "each adapter needs a \"name\" text");
    a.text("name", ad.name);
    a.flag("ready", ad.ready);
    a.integer("latencyMs", ad.latencyMs);
    a.text("description", ad.description);
    c.adapters.push_back(std::move(ad));
  }
}

void readConfig(SettingsFileReader& r, LocalAdConfig& c) {
  readAdapters(r, c);
  r.integer("initLatencyMs", c.initLatencyMs);
  r.integer("loadLatencyMs", c.loadLatencyMs);
  r.number("fillRate", c.fillRate);
  r.integer("seed", c.seed);
  r.texts("failureMessages", c.failureMessages);
  r.number("rewardSeconds", c.rewardSeconds);
  SettingsFileReader reward = r.object("reward");
  reward.text("type", c.rewardType);
  reward.number("amount", c.rewardAmount);
  r.require(c.initLatencyMs >= 0 && c.initLatencyMs <= 60000 && c.loadLatencyMs >= 0 &&
                c.loadLatencyMs <= 60000,
            "latencies must be 0..60000 ms");
  r.require(c.fillRate >= 0 && c.fillRate <= 1, "\"fillRate\" must be 0..1");
  r.require(c.rewardSeconds > 0 && c.rewardSeconds <= 600,
            "\"rewardSeconds\" must be above 0 and at most 600");
  // LocalAdHub::decideLoad takes a counter modulo this list's size, so an empty list would divide
  // by zero there.
  if (c.failureMessages.empty()) c.failureMessages.push_back("No fill.");
}

}  // namespace

Result<LocalAdConfig> LocalAdConfig::read(const std::filesystem::path& file) {
  auto reader = SettingsFileReader::open(file);
  if (!reader) return fail("local ads: " + reader.error().message);
  LocalAdConfig c;
  readConfig(*reader, c);
  // The reads and `require` calls are not checked one by one; a fault in the content stops the
  // load here.
  if (auto done = reader->finish(); !done) return fail("local ads: " + done.error().message);
  return c;
}

LocalAdConfig LocalAdConfig::load(const std::filesystem::path& file) {
  Result<LocalAdConfig> c = read(file);
  if (c) return *std::move(c);
  log(c.error().message + ": using the defaults");
  return {};
}

}  // namespace engine
