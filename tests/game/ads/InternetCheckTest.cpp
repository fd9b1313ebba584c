// The internet check over a canned web service: outcomes, reports and the guards.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/AdStackFixture.h"

namespace {

using fdtest::AdStackFixture;
using fdtest::CannedWebService;

// Feeds the internet check canned replies for the probe address and reads what it leaves behind:
// its own flags, the log, the analytics events and the number of network starts. Creating the
// stack starts a first check by itself, so replies and services are put in place before makeStack.
// Later checks are started by hand, and the world is stepped until the reply has been handled.
struct ProbeCase {
  const char* name;
  CannedWebService::Reply reply;
  bool online;
};

class InternetCheckOutcome : public AdStackFixture,
                             public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(InternetCheckOutcome, RecordsLogsAndReportsOnce) {
  web.reply(kProbe, GetParam().reply);
  engine::LogCapture log;
  makeStack();
  step(4);
  const bool online = GetParam().online;
  EXPECT_EQ(check->isInternetAvailable, online);
  // The rate menu flag follows the outcome of the check.
  EXPECT_EQ(game::AdConstants::shouldShowRateMenu, online);
  EXPECT_EQ(log.count("------Internet Available------"), online ? 1 : 0);
  EXPECT_EQ(log.count("------No Internet------"), online ? 0 : 1);
  auto events = analytics.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Ads_Analysis");
  ASSERT_EQ(events[0].params.size(), 1u);
  // The app version is the key of the single parameter and the outcome is its value.
  EXPECT_EQ(events[0].params[0].first, device.appVersion());
  EXPECT_EQ(events[0].params[0].second, online ? "Net_True" : "Net_False");
  EXPECT_EQ(ads.initializeCalls, online ? 1 : 0);
  EXPECT_EQ(check->initializeMediation, online);
  // The two flags end up opposite: success marks the mediation as started, while failure leaves
  // initializeAdController set.
  EXPECT_EQ(check->initializeAdController, !online);
}

// A reply holds status, body and error text. Status 0 with an error stands for no HTTP answer at
// all. A redirect such as 301 counts as online, while 404 and 500 count as offline although a
// server did answer.
INSTANTIATE_TEST_SUITE_P(Probe, InternetCheckOutcome,
                         ::testing::Values(ProbeCase{"Ok", {200, "ok", ""}, true},
                                           ProbeCase{"Redirected", {301, "", ""}, true},
                                           ProbeCase{"NotFound", {404, "", ""}, false},
                                           ProbeCase{"ServerError", {500, "", ""}, false},
                                           ProbeCase{"TimedOut", {0, "", "timed out"}, false},
                                           ProbeCase{
                                               "Refused", {0, "", "connection refused"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class InternetCheckRuns : public AdStackFixture {};

TEST_F(InternetCheckRuns, UsesTheTimeOutAndTheProbeOfTheBuild) {
  makeStack();
  check->maxInternetCheckTimer = 3;
  check->CheckInternetAvailablity();
  auto requests = web.requests();
  // The first request comes from makeStack with the default of 6 seconds, the second from the call
  // by hand with 3. No step is needed, as a request goes out as soon as its check starts.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].url, kProbe);
  EXPECT_DOUBLE_EQ(requests[0].totalTimeoutSeconds, 6);
  EXPECT_DOUBLE_EQ(requests[1].totalTimeoutSeconds, 3);
  EXPECT_DOUBLE_EQ(requests[1].connectTimeoutSeconds, 3);
}

TEST_F(InternetCheckRuns, AFailedFirstCheckThenSuccessesStartTheNetworkExactlyOnce) {
  web.reply(kProbe, {0, "", "connection refused"});
  makeStack();
  step(3);
  ASSERT_FALSE(check->isInternetAvailable);
  EXPECT_EQ(ads.initializeCalls, 0);
  // Replaces the refused reply, so the same probe address now succeeds.
  web.reply(kProbe, {200, "ok", ""});
  check->CheckInternetAvailablity();
  step(3);
  EXPECT_TRUE(check->isInternetAvailable);
  EXPECT_EQ(ads.initializeCalls, 1);
  check->CheckInternetAvailablity();
  step(3);
  EXPECT_EQ(ads.initializeCalls, 1);
  // Three checks give three reports, yet the second success does not start the network again.
  EXPECT_EQ(adsAnalysis(), (std::vector<std::string>{"Net_False", "Net_True", "Net_True"}));
}

TEST_F(InternetCheckRuns, ASuccessStopsTheOtherPendingChecks) {
  makeStack();
  check->CheckInternetAvailablity();
  check->CheckInternetAvailablity();
  // Three checks are pending here, one from creation and two by hand, but a single report comes
  // out.
  step(4);
  EXPECT_EQ(adsAnalysis(), std::vector<std::string>{"Net_True"})
      << "the first success ends the others";
}

TEST_F(InternetCheckRuns, TheCheckIsNotRepeatedOnATimer) {
  makeStack();
  // 600 frames are ten seconds of game time, longer than the default time-out.
  step(600);
  EXPECT_EQ(web.requests().size(), 1u);
}

TEST_F(InternetCheckRuns, CreationRunsGameTime) {
  world->time().timeScale = 0;
  makeStack();
  EXPECT_EQ(world->time().timeScale, 1);
}

TEST_F(InternetCheckRuns, WithoutAMediationComponentItOnlyRecordsAndReports) {
  // Built by hand in place of makeStack, so that a successful check finds no mediation to start.
  stack = world->create("AdStack");
  check = stack->addComponent<game::InternetCheck>();
  step(3);
  EXPECT_TRUE(check->isInternetAvailable);
  EXPECT_EQ(ads.initializeCalls, 0);
  EXPECT_EQ(adsAnalysis(), std::vector<std::string>{"Net_True"});
}

TEST_F(InternetCheckRuns, WithoutAWebServiceTheCheckFailsWithAReason) {
  // Cleared before makeStack, because the check started at creation is the one that must meet the
  // missing service. It then ends like a failed probe, with a Net_False report.
  engine::services().web = nullptr;
  engine::LogCapture log;
  makeStack();
  step(3);
  EXPECT_FALSE(check->isInternetAvailable);
  EXPECT_EQ(log.count("no web service"), 1);
  EXPECT_EQ(adsAnalysis(), std::vector<std::string>{"Net_False"});
}

}  // namespace
