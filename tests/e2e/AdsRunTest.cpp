// familyday --ads against a loopback probe: the check passes, the network starts, the
// adapters are listed, and the check's outcome is in analytics.jsonl.
#include <gtest/gtest.h>

#include <httplib.h>
#include <chrono>
#include <thread>

#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/Probe.h"
#include "e2e/Run.h"

namespace {

// Checks from outside, by exit code, log and analytics file, that the ad network starts only once
// the internet check has passed. Both tests write these settings with their own probe address into
// a temporary folder, then run the executable with a script that waits for a log line. That line
// ends the run with 0, while the time cap ends it with 3, so the exit code alone tells an expected
// outcome from a stall.
std::string settingsFor(const std::string& probe) {
  return R"({
  "appVersion": "3.2.1", "packageId": "com.familyday.e2e", "probeAddress": ")" +
         probe + R"(",
  "androidAdUnits": { "banner": "ca-app-pub-1111111111111111/1000000001",
    "static": "ca-app-pub-1111111111111111/1000000002", "interstitial": "ca-app-pub-1111111111111111/1000000003",
    "rewarded": "ca-app-pub-1111111111111111/1000000004", "nativeBanner": "ca-app-pub-1111111111111111/1000000005" },
  "collectorAddress": ""
})";
}

// A file that cannot be opened gives an empty string, so a missing analytics file shows up as a
// failed search in the caller.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AdsRun, StartsTheAdNetworkAfterAPassedCheckAndReportsIt) {
  Probe probe;
  TempDir d("ads");
  const std::string settings = d.file("build_settings.json", settingsFor(probe.url()));
  // Headless frames run far faster than real time while the probe answers in real time:
  // run until the start-up finished, with a generous cap of run time.
  const std::string script = d.file("until.txt",
                                    "when \"------Admob Initialized Successful------\" quit 0\n"
                                    "at 3000 quit 3\n");
  RunResult r = runFamilyday("--headless --ads --input " + script + " --data-dir " + d.str() +
                             " --build-settings " + settings);
  EXPECT_EQ(r.code, 0) << r.out;
  const auto internet = r.out.find("------Internet Available------");
  const auto initializing = r.out.find("------Initializing Admob------");
  const auto adapter = r.out.find("Adapter: LocalNetwork  ready.");
  const auto success = r.out.find("------Admob Initialized Successful------");
  // These must stop the test: npos is the largest size_t, so a missing later line would still
  // satisfy the order checks below.
  ASSERT_NE(internet, std::string::npos) << r.out;
  ASSERT_NE(initializing, std::string::npos) << r.out;
  ASSERT_NE(adapter, std::string::npos) << r.out;
  ASSERT_NE(success, std::string::npos) << r.out;
  EXPECT_LT(internet, initializing);
  EXPECT_LT(initializing, adapter);
  EXPECT_LT(adapter, success);
  EXPECT_TRUE(r.has("Adapter: HouseMediation not ready.")) << r.out;
  const std::string events = readAll(d.path / "analytics.jsonl");
  // The parameter's key is the appVersion from settingsFor, so the two must change together.
  EXPECT_NE(events.find(R"("event":"Ads_Analysis","params":{"3.2.1":"Net_True"})"),
            std::string::npos)
      << events;
}

TEST(AdsRun, WithoutAProbeAnswerTheNetworkIsNotStarted) {
  TempDir d("ads-offline");
  // Port 1 on loopback is expected to have no listener, so the check fails without leaving the
  // machine.
  const std::string settings = d.file("build_settings.json", settingsFor("http://127.0.0.1:1/"));
  const std::string script =
      d.file("until.txt", "when \"------No Internet------\" quit 0\nat 3000 quit 3\n");
  RunResult r = runFamilyday("--headless --ads --input " + script + " --data-dir " + d.str() +
                             " --build-settings " + settings);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.has("------No Internet------")) << r.out;
  EXPECT_FALSE(r.has("------Initializing Admob------")) << r.out;
  EXPECT_NE(readAll(d.path / "analytics.jsonl").find(R"("3.2.1":"Net_False")"), std::string::npos);
}

}  // namespace
