// The analytics file and its collector: one JSON line per event, kept until the
// collector accepts it, sent exactly once across failures and restarts, cut from the
// file once accepted, and capped.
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

#include "engine/backends/analytics/AnalyticsOutbox.h"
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
      {
        std::lock_guard lock(mutex_);
        std::istringstream lines(req.body);
        for (std::string line; std::getline(lines, line);)
          if (!line.empty()) ++accepted_[nlohmann::json::parse(line).at("id").get<std::string>()];
      }
      // Taken, but the answer is held: to the sender the outcome is lost.
      while (holding_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    ASSERT_TRUE(server_->bind_to_port("127.0.0.1", port_));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() does nothing until the accept loop runs.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    holding_ = false;
    if (!server_) return;
    server_->stop();
    thread_.join();
    server_.reset();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  void setFailing(bool f) { failing_ = f; }
  void setHolding(bool h) { holding_ = h; }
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
  std::atomic<bool> holding_{false};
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
  void open(const std::string& collector,
            std::uint64_t maxFileBytes = engine::AnalyticsOutbox::kDefaultMaxBytes) {
    analytics.reset();
    analytics = std::make_unique<engine::FileAnalytics>(
        engine::FileAnalyticsOptions{.file = file(),
                                     .collectorAddress = collector,
                                     .web = web.get(),
                                     .retrySeconds = 0.02,
                                     .maxRetrySeconds = 0.1,
                                     .requestTimeoutSeconds = 15,
                                     .maxBatchEvents = 4,
                                     .maxFileBytes = maxFileBytes});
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
  EXPECT_TRUE(fdtest::drainUntil([&] { return readLines(file()).empty(); }))
      << "accepted events are cut";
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

// One batch is accepted; the next is taken by the collector but its answer is lost when
// the game closes. Closing does not wait for it; the next run sends that batch again
// (the mark allows it) and never the accepted one.
TEST_F(FileAnalyticsTest, AnAnswerLostAtExitResendsOnlyItsBatch) {
  Collector collector;
  collector.start();
  open(collector.url());
  sendMany(4, "accepted-");
  ASSERT_TRUE(fdtest::drainUntil(
      [&] { return collector.acceptedCount() == 4 && readLines(file()).empty(); }));
  const auto before = collector.accepted();
  collector.setHolding(true);
  sendMany(2, "lost-");
  // The post under way holds one or both of them, depending on when the thread woke.
  ASSERT_TRUE(fdtest::drainUntil([&] { return collector.acceptedCount() >= 5; }));
  const auto held = collector.accepted();
  analytics.reset();
  collector.setHolding(false);
  EXPECT_EQ(readLines(file()).size(), 2u) << "the unanswered events stay";
  open(collector.url());
  ASSERT_TRUE(fdtest::drainUntil(
      [&] { return collector.acceptedCount() == 6 && readLines(file()).empty(); }));
  for (auto& [id, times] : collector.accepted()) {
    const bool resent = held.count(id) && !before.count(id);
    EXPECT_EQ(times, resent ? 2 : 1) << id;
  }
}

// A second game on the same data folder only adds its events while the first uploads
// and cuts the file under it: none of its events may land in a file already replaced.
TEST_F(FileAnalyticsTest, ASecondGameOnTheFileLosesNothing) {
  Collector collector;
  collector.start();
  engine::LogCapture log;
  open(collector.url());
  auto second = std::make_unique<engine::FileAnalytics>(engine::FileAnalyticsOptions{
      .file = file(), .collectorAddress = collector.url(), .web = web.get(), .maxBatchEvents = 4});
  EXPECT_EQ(log.count("is kept by another running game"), 1);
  for (int i = 0; i < 30; ++i) {
    second->send("Ads_Analysis", {{"1.0", "second-" + std::to_string(i)}});
    analytics->send("Ads_Analysis", {{"1.0", "first-" + std::to_string(i)}});
    // Each round is taken and cut before the next: the second writes after every cut.
    ASSERT_TRUE(fdtest::drainUntil([&] {
      return collector.acceptedCount() == 2u * (i + 1) && readLines(file()).empty();
    })) << "round "
        << i << ": " << collector.acceptedCount() << " taken";
  }
  second.reset();
  open(collector.url());  // the next run sends what is left
  EXPECT_TRUE(fdtest::drainUntil([&] { return collector.acceptedCount() == 60; }))
      << collector.acceptedCount();
  ASSERT_TRUE(fdtest::drainUntil([&] { return readLines(file()).empty(); }));
  for (auto& [id, times] : collector.accepted()) EXPECT_EQ(times, 1) << id;
}

// Past its cap the file drops its oldest events, with one line per drop (not per event),
// and keeps the newest whole.
TEST_F(FileAnalyticsTest, TheFileKeepsToItsCapDroppingTheOldest) {
  engine::LogCapture log;
  open("", 8192);
  sendMany(400, "capped-");
  auto lines = readLines(file());  // every line still parses
  EXPECT_LE(fs::file_size(file()), 8192u);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["params"]["1.0"], "capped-399");
  const int drops = log.count("passed its cap of 8192 bytes: the oldest");
  EXPECT_GE(drops, 1);
  EXPECT_LT(drops, 40);
}

// A kill between the steps of a cut (rest written aside, renamed over the file, mark
// rewritten) or before an acceptance is recorded: each state must reopen with exactly
// the lines not yet accepted, or for the last state the ones whose acceptance was lost.
TEST_F(FileAnalyticsTest, ACutInterruptedAtAnyStepLosesAndRepeatsNothing) {
  const std::string l1 = "{\"id\":\"r-1\"}\n", l2 = "{\"id\":\"r-2\"}\n", l3 = "{\"id\":\"r-3\"}\n";
  const fs::path mark = file().string() + ".sent";
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The mark as written when r-1 is accepted and the file is not cut yet.
  fs::create_directories(dir);
  std::ofstream(file()) << l1 + l2 + l3;
  {
    engine::AnalyticsOutbox outbox(file(), 1 << 20);
    outbox.accepted(outbox.next(1));
  }
  const std::string acceptedMark = slurp(mark);
  ASSERT_EQ(slurp(file()), l1 + l2 + l3);
  struct State {
    const char* name;
    std::string file, mark, aside, unsent;
  };
  for (const State& st : {State{"accepted, not cut", l1 + l2 + l3, acceptedMark, "", l2 + l3},
                          State{"rest written aside", l1 + l2 + l3, acceptedMark, l2 + l3, l2 + l3},
                          State{"renamed, mark not rewritten", l2 + l3, acceptedMark, "", l2 + l3},
                          State{"renamed, mark rewritten", l2 + l3, "0\n", "", l2 + l3},
                          State{"mark without a fingerprint", l1 + l2 + l3,
                                std::to_string(l1.size()) + "\n", "", l2 + l3},
                          State{"acceptance not recorded", l1 + l2 + l3, "", "", l1 + l2 + l3}}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(file()) << st.file;
    if (!st.mark.empty()) std::ofstream(mark) << st.mark;
    if (!st.aside.empty()) std::ofstream(file().string() + ".tmp") << st.aside;
    engine::AnalyticsOutbox outbox(file(), 1 << 20);
    EXPECT_EQ(outbox.next(100).body, st.unsent) << st.name;
    EXPECT_EQ(slurp(file()), st.unsent) << st.name << ": only what is unsent stays";
  }
}

}  // namespace
