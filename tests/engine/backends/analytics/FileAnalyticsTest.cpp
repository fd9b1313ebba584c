// The analytics file and its collector: one JSON line per event, kept until the
// collector accepts it, sent exactly once across failures and restarts.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/backends/analytics/FileAnalytics.h"
#include "engine/backends/curl/CurlWebService.h"
#include "engine/core/Log.h"
#include "support/WebTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> readLines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

/// A collector on a fixed loopback port: refuses connections until started, then
/// answers 500 or accepts, and counts every event id it accepted.
class Collector {
 public:
  // The port is held by a bound socket that does not listen, so connections are refused
  // and no other test's server can take the port before start().
  Collector() {
    hold_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (hold_ < 0 || ::bind(hold_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(hold_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      ADD_FAILURE() << "cannot hold a loopback port";
    port_ = ntohs(a.sin_port);
  }
  ~Collector() {
    stop();
    if (hold_ >= 0) ::close(hold_);
  }
  void start() {
    ::close(hold_);
    hold_ = -1;
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(1);  // so that stopping does not wait for an idle client
    server_->Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      ++posts_;
      res.set_header("Connection", "close");
      if (failing_) {
        res.status = 500;
        return;
      }
      std::lock_guard lock(mutex_);
      std::istringstream lines(req.body);
      for (std::string line; std::getline(lines, line);)
        if (!line.empty()) ++accepted_[nlohmann::json::parse(line).at("id").get<std::string>()];
    });
    ASSERT_TRUE(server_->bind_to_port("127.0.0.1", port_));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    if (!server_) return;
    server_->stop();
    thread_.join();
    server_.reset();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  void setFailing(bool f) { failing_ = f; }
  int posts() const { return posts_; }
  std::map<std::string, int> accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  std::size_t acceptedCount() const { return accepted().size(); }

 private:
  int port_ = -1;
  int hold_ = -1;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> failing_{false};
  std::atomic<int> posts_{0};
  mutable std::mutex mutex_;
  std::map<std::string, int> accepted_;
};

class FileAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("fd-analytics-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    web = engine::makeCurlWebService();
  }
  void TearDown() override {
    analytics.reset();
    engine::MainQueue::instance().drain();
    web.reset();
    fs::remove_all(dir);
  }
  void open(const std::string& collector) {
    analytics.reset();
    analytics = std::make_unique<engine::FileAnalytics>(
        engine::FileAnalyticsOptions{.file = file(),
                                     .collectorAddress = collector,
                                     .web = web.get(),
                                     .retrySeconds = 0.02,
                                     .maxRetrySeconds = 0.1,
                                     .requestTimeoutSeconds = 15,
                                     .maxBatchEvents = 4});
  }
  void sendMany(int n, const std::string& tag) {
    for (int i = 0; i < n; ++i) analytics->send("Ads_Analysis", {{"1.0", tag + std::to_string(i)}});
  }
  fs::path file() const { return dir / "analytics.jsonl"; }

  fs::path dir;
  std::unique_ptr<engine::WebService> web;
  std::unique_ptr<engine::FileAnalytics> analytics;
};

TEST_F(FileAnalyticsTest, EachEventIsOneJsonLineAtOnce) {
  open("");
  analytics->send("Ads_Analysis", {{"0.1.0", "Net_True"}});
  analytics->send("Mini_Events", {{"Events", "quote \" and \\ and\nnewline"}});
  auto lines = readLines(file());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "Ads_Analysis");
  EXPECT_EQ(lines[0]["params"]["0.1.0"], "Net_True");
  EXPECT_EQ(lines[1]["params"]["Events"], "quote \" and \\ and\nnewline");
  EXPECT_NE(lines[0]["id"], lines[1]["id"]);
}

TEST_F(FileAnalyticsTest, ALineTornByACrashDoesNotSwallowTheNextEvent) {
  fs::create_directories(dir);
  std::ofstream(file()) << "{\"id\":\"old-1\",\"event\":\"Ads_Analysis\"}\n{\"id\":\"old-2\",\"ev";
  open("");
  analytics->send("Ads_Analysis", {{"1.0", "after"}});
  std::ifstream in(file());
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_EQ(nlohmann::json::parse(last)["params"]["1.0"], "after");
}

TEST_F(FileAnalyticsTest, AnUnwritableFileLogsAndDropsWithoutCrashing) {
  fs::create_directories(file());  // a folder where the file should be
  engine::LogCapture log;
  open("");
  analytics->send("Ads_Analysis", {{"1.0", "x"}});
  EXPECT_FALSE(analytics->writable());
  EXPECT_EQ(log.count("cannot be opened"), 1);
  EXPECT_EQ(log.count("dropped"), 1);
}

TEST_F(FileAnalyticsTest, OfflineThenFailingThenAcceptingDeliversEveryEventExactlyOnce) {
  Collector collector;
  open(collector.url());
  sendMany(6, "offline-");
  // Nothing listens yet: the posts fail and the events wait in the file.
  ASSERT_TRUE(
      fdtest::drainUntil([&] { return fs::exists(file()) && readLines(file()).size() == 6; }));
  open(collector.url());  // a restart while offline
  collector.setFailing(true);
  collector.start();
  sendMany(3, "failing-");
  ASSERT_TRUE(fdtest::drainUntil([&] { return collector.posts() >= 2; }));
  EXPECT_EQ(collector.acceptedCount(), 0u);
  collector.setFailing(false);
  sendMany(5, "accepting-");
  ASSERT_TRUE(fdtest::drainUntil([&] { return collector.acceptedCount() == 14; }));
  open(collector.url());  // a restart after everything was accepted
  sendMany(1, "after-restart-");
  ASSERT_TRUE(fdtest::drainUntil([&] { return collector.acceptedCount() == 15; }));
  for (auto& [id, times] : collector.accepted()) EXPECT_EQ(times, 1) << id;
  EXPECT_EQ(readLines(file()).size(), 15u) << "the file keeps every event";
}

TEST_F(FileAnalyticsTest, ADamagedLineIsSkippedAndTheRestIsDelivered) {
  fs::create_directories(dir);
  std::ofstream(file())
      << "{\"id\":\"a\",\"event\":\"E\"}\nnot json at all\n{\"id\":\"b\",\"event\":\"E\"}\n";
  Collector collector;
  collector.start();
  engine::LogCapture log;
  open(collector.url());
  ASSERT_TRUE(fdtest::drainUntil([&] { return collector.acceptedCount() == 2; }));
  EXPECT_EQ(log.count("damaged line"), 1);
}

}  // namespace
