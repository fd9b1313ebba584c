// The internet check against a real HTTP server on the loopback interface, through the
// libcurl web service.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/backends/curl/CurlWebService.h"
#include "engine/core/Log.h"
#include "support/AdStackFixture.h"

namespace {

// Runs the internet check through libcurl against an HTTP server that listens on a thread of the
// test process. Each case points the probe address at one route, or at a port where nothing
// listens, before the stack is built. The test then steps the world in real time until the outcome
// is reported. The server outlives the web service, which is dropped in TearDown, and its
// destructor ends the slow handler before it joins the thread.
class ProbeServer {
 public:
  ProbeServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("ok", "text/plain");
    });
    server_.Get("/missing",
                [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // Waits up to 300 times 10 ms, about 3 seconds, which is well past the 1 second time-out of
    // the test. The stop flag ends the wait early, so shutdown need not sit through it.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 300 && !stopping_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so port_ is known and url() can be used once the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ProbeServer() {
    // Set first to release a handler still sleeping in /slow. The join must come last, as
    // destroying a joinable std::thread terminates the process.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  // Atomic because the destructor writes it while a handler thread may be reading it.
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

struct LoopbackCase {
  const char* name;
  const char* path;  // "" = a port where nothing listens
  bool online;
};

class LoopbackProbe : public fdtest::AdStackFixture,
                      public ::testing::WithParamInterface<LoopbackCase> {
 protected:
  void SetUp() override {
    AdStackFixture::SetUp();
    curl = engine::makeCurlWebService();
    // The services hold a raw pointer; the fixture keeps the ownership in curl.
    engine::services().web = curl.get();
  }
  void TearDown() override {
    // The base teardown runs while the service still exists, and the service is destroyed after
    // it.
    AdStackFixture::TearDown();
    curl.reset();
  }
  /// Steps until the first check is reported; the deadline only guards a broken build.
  bool stepUntilReported() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (analytics.events().empty()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
      // The reply arrives in real time and not in frames, so the short sleep keeps the loop from
      // spinning while curl works.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  ProbeServer server;
  std::unique_ptr<engine::WebService> curl;
};

TEST_P(LoopbackProbe, TellsOnlineFromOffline) {
  game::BuildSettings s = settings();
  // An empty path selects port 1 on the loopback interface, which gives the refused case.
  s.probeAddress = *GetParam().path ? server.url(GetParam().path) : "http://127.0.0.1:1/";
  game::BuildSettings::setCurrent(s);
  engine::LogCapture log;
  makeStack();
  check->maxInternetCheckTimer = 1;
  // Without this the first check would also report, and the single report expected below could
  // come from the wrong time-out.
  check->stopAllRoutines();  // the one awake started used the default time-out
  check->CheckInternetAvailablity();
  ASSERT_TRUE(stepUntilReported());
  EXPECT_EQ(check->isInternetAvailable, GetParam().online);
  EXPECT_EQ(
      log.count(GetParam().online ? "------Internet Available------" : "------No Internet------"),
      1);
  EXPECT_EQ(adsAnalysis(), std::vector<std::string>{GetParam().online ? "Net_True" : "Net_False"});
}

INSTANTIATE_TEST_SUITE_P(Server, LoopbackProbe,
                         ::testing::Values(LoopbackCase{"Ok", "/ok", true},
                                           LoopbackCase{"NotFound", "/missing", false},
                                           LoopbackCase{"ServerError", "/fail", false},
                                           LoopbackCase{"SlowerThanTheTimeOut", "/slow", false},
                                           LoopbackCase{"Refused", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
