/*
 * Runs the curl web service against a loopback HTTP server and checks what a download handle
 * reports for good replies, failures, cancellation and use from several threads. A test builds a
 * request, starts it on the service and then drains the main queue, because a handle changes state
 * only when its queued result is run there. The fixture's `fetch()` does this in one step; tests
 * that look at the time between arrival and delivery call `get()` and drain by hand. The main
 * queue is shared by the whole process, so each test must leave it empty.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/backends/curl/CurlWebService.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "support/LoopbackServer.h"
#include "support/WebTestSupport.h"

namespace {

using engine::WebDownload;
using engine::WebRequest;

// A port that nothing listens on: bound once to learn a free number, then closed.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port stays 0, which asks `bind` for a free one.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port is stored in network byte order: 8080 (0x1F90) read unconverted on a little-endian
  // machine would come out as 36895 (0x901F).
  return ntohs(addr.sin_port);
}

class WebServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStdout(false); }
  // The order matters: destroying the service first joins its worker, so nothing new is posted
  // after the drain. The drain then runs what is still queued, which would otherwise run in the
  // next test.
  void TearDown() override {
    web_.reset();
    engine::MainQueue::instance().drain();
    engine::setLogToStdout(true);
  }

  WebRequest request(const std::string& path) {
    return {.url = server_.url(path), .connectTimeoutSeconds = 1, .totalTimeoutSeconds = 3};
  }
  // Takes the request by value, so a caller can still read its own copy, such as `r.url`,
  // afterwards. The wait is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value; the handle comes back even if it never finished.
  std::shared_ptr<WebDownload> fetch(WebRequest r) {
    auto dl = web_->get(std::move(r));
    EXPECT_TRUE(fdtest::drainUntil([&] { return dl->done(); })) << dl->url();
    return dl;
  }

  fdtest::LoopbackServer server_;
  // Declared after `server_`, so it is also destroyed before it. Tests may reset it early; the
  // reset in `TearDown()` then does nothing.
  std::unique_ptr<engine::WebService> web_ = engine::makeCurlWebService();
};

TEST_F(WebServiceTest, TextBodyArrivesWithStatus) {
  auto dl = fetch(request("/text"));
  EXPECT_TRUE(dl->ok());
  EXPECT_EQ(dl->status(), 200);
  EXPECT_EQ(dl->text(), "hello from loopback");
  EXPECT_EQ(dl->error(), "");
  EXPECT_EQ(dl->progress(), 1.f);
}

TEST_F(WebServiceTest, FollowsARedirectToHttp) {
  auto dl = fetch(request("/redirect-once"));
  EXPECT_TRUE(dl->ok());
  EXPECT_EQ(dl->text(), "hello from loopback");
}

// One row of the failure table. `path` may also be the word "refused", which the test replaces
// with the address of a closed port. `status` is 0 where no reply came, and the last reply's code
// otherwise, such as 302 for a redirect that was not followed.
struct FailureCase {
  const char* name;
  std::string path;  // on the loopback server, or a whole address when it has "://"
  double totalTimeout;
  std::size_t maxBytes;
  int status;
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class WebFailureTest : public WebServiceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebFailureTest, FailsWithAReadableReasonAndOneLogLine) {
  const FailureCase& c = GetParam();
  WebRequest r = request(c.path);
  if (c.path.find("://") != std::string::npos) r.url = c.path;
  // The port is chosen here, just before use, since the table's values are built when the tests
  // are registered.
  if (c.path == "refused") r.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
  r.totalTimeoutSeconds = c.totalTimeout;
  r.maxBodyBytes = c.maxBytes;
  r.maxRedirects = 3;
  engine::LogCapture log;
  // Passes a copy: `r.url` is needed below for the expected log line.
  auto dl = fetch(r);
  EXPECT_FALSE(dl->ok());
  EXPECT_EQ(dl->status(), c.status);
  EXPECT_EQ(dl->error(), c.error);
  EXPECT_LT(dl->progress(), 1.f);
  EXPECT_LE(dl->bytes().size(), c.maxBytes);
  EXPECT_EQ(log.count("web: GET " + r.url + " failed: " + c.error), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

const std::size_t kMiB = 1u << 20;

// The huge bodies get 10 seconds so that the size cap ends them and not the clock; the slow and
// endless replies get under a second so that the clock does. The cap of 1 << 20 is the 1048576 in
// the messages. The last argument makes each case's name part of its test's name, so names must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", "/missing", 3, kMiB, 404, "HTTP 404"},
        FailureCase{"ServerError", "/fail", 3, kMiB, 500, "HTTP 500"},
        FailureCase{"SlowReply", "/slow", 0.3, kMiB, 0, "timed out"},
        FailureCase{"EndlessBody", "/endless", 0.5, kMiB, 200, "timed out"},
        FailureCase{"HugeChunkedBody", "/huge", 10, kMiB, 200, "too large (over 1048576 bytes)"},
        FailureCase{"HugeAnnouncedBody", "/announced-huge", 10, kMiB, 200,
                    "too large (over 1048576 bytes)"},
        FailureCase{"RedirectLoop", "/redirect-loop", 3, kMiB, 302, "too many redirects"},
        FailureCase{"RedirectToFile", "/redirect-file", 3, kMiB, 302,
                    "redirect to unsupported scheme"},
        FailureCase{"FileAddress", "file:///etc/passwd", 3, kMiB, 0, "unsupported scheme"},
        FailureCase{"ClosedPort", "refused", 3, kMiB, 0, "connection refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebServiceTest, HugeBodyIsCutWhileItArrives) {
  WebRequest r = request("/huge");
  r.maxBodyBytes = 1u << 20;
  auto dl = fetch(r);
  EXPECT_EQ(dl->error(), "too large (over 1048576 bytes)");
  // The sender stopped soon after the cap: only socket buffers' worth went past it.
  EXPECT_LT(server_.hugeSent(), fdtest::LoopbackServer::kHugeBytes / 4);
}

TEST_F(WebServiceTest, FailureLineCanBeLeftToTheCaller) {
  WebRequest r = request("/missing");
  r.logFailure = false;
  engine::LogCapture log;
  EXPECT_EQ(fetch(r)->error(), "HTTP 404");
  EXPECT_TRUE(log.lines().empty());
}

// The second fetch uses the same service, which shows that the exception became one download's
// error and did not stop the service.
TEST_F(WebServiceTest, AThrowingBodyCheckFailsOnlyItsDownload) {
  WebRequest r = request("/text");
  r.check = [](const std::vector<std::uint8_t>&, engine::Image&) -> engine::Result<void> {
    throw std::runtime_error("boom");
  };
  EXPECT_EQ(fetch(r)->error(), "body check failed: boom");
  EXPECT_TRUE(fetch(request("/text"))->ok());
}

TEST_F(WebServiceTest, ARefusingBodyCheckFailsTheDownloadWithItsReason) {
  WebRequest r = request("/text");
  r.check = [](const std::vector<std::uint8_t>&, engine::Image&) -> engine::Result<void> {
    return engine::fail("not a feed");
  };
  auto dl = fetch(r);
  EXPECT_FALSE(dl->ok());
  EXPECT_EQ(dl->error(), "not a feed");
}

TEST_F(WebServiceTest, StatusOfAnErrorPageKeepsItsBody) {
  auto dl = fetch(request("/missing"));
  EXPECT_EQ(dl->text(), "<html><body>not here</body></html>");
}

TEST_F(WebServiceTest, PostSendsBodyContentTypeAndHeaders) {
  WebRequest r = request("/echo");
  auto dl = web_->post(r, R"({"events":[1,2]})", "application/json");
  ASSERT_TRUE(fdtest::drainUntil([&] { return dl->done(); }));
  EXPECT_TRUE(dl->ok());
  EXPECT_EQ(dl->text(), R"(application/json|{"events":[1,2]})");

  WebRequest h = request("/header");
  h.headers = {{"X-Probe", "probe-value"}};
  EXPECT_EQ(fetch(h)->text(), "probe-value");
}

// Sent as it stands, the CR LF would end the X-Probe line and make the rest a second header. The
// whole request fails instead, and the message names the header but not its value.
TEST_F(WebServiceTest, HeaderWithALineBreakIsRefused) {
  WebRequest r = request("/header");
  r.headers = {{"X-Probe", "a\r\nX-Injected: 1"}};
  auto dl = fetch(r);
  EXPECT_FALSE(dl->ok());
  EXPECT_EQ(dl->error(), "bad request header 'X-Probe'");
}

// The result is handed over by the main queue: until it is drained the handle shows a
// running download, then everything flips at once, on the draining thread.
class WebCompletionTest : public WebServiceTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(WebCompletionTest, ArrivesOnlyWhenTheMainQueueIsDrained) {
  auto dl = web_->get(request(GetParam()));
  int calls = 0;
  std::thread::id caller;
  dl->onDone([&](WebDownload& d) {
    ++calls;
    caller = std::this_thread::get_id();
    EXPECT_TRUE(d.done());
  });
  // Nothing is drained here: the checks that follow need the finished result still waiting in the
  // queue.
  ASSERT_TRUE(fdtest::waitForPost());
  EXPECT_FALSE(dl->done());
  EXPECT_EQ(dl->status(), 0);
  EXPECT_TRUE(dl->bytes().empty());
  EXPECT_GT(dl->progress(), 0.f);  // the whole body is in, yet not reported as 1
  EXPECT_LT(dl->progress(), 1.f);
  EXPECT_EQ(calls, 0);

  engine::MainQueue::instance().drain();
  EXPECT_TRUE(dl->done());
  EXPECT_TRUE(dl->ok());
  EXPECT_EQ(dl->progress(), 1.f);
  EXPECT_EQ(dl->bytes().size(), 128u * 1024u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(caller, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(SizeAnnouncedOrNot, WebCompletionTest,
                         ::testing::Values("/sized", "/chunked"));

TEST_F(WebServiceTest, OnDoneSetAfterCompletionRunsAtOnce) {
  auto dl = fetch(request("/text"));
  int calls = 0;
  dl->onDone([&](WebDownload&) { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST_F(WebServiceTest, DestroyingTheServiceCancelsRunningRequests) {
  auto slow = web_->get(request("/slow"));
  bool called = false;
  slow->onDone([&](WebDownload&) { called = true; });
  web_.reset();  // joins the worker while the server still holds the reply
  engine::MainQueue::instance().drain();
  EXPECT_FALSE(slow->done());
  EXPECT_FALSE(called);
}

// Unlike the test above, the result is already queued when the service goes. Its task still runs,
// hence the count of 1, but must leave the handle, the callback and the log untouched.
TEST_F(WebServiceTest, ResultQueuedBeforeDestructionIsNeverDelivered) {
  auto dl = web_->get(request("/text"));
  bool called = false;
  dl->onDone([&](WebDownload&) { called = true; });
  ASSERT_TRUE(fdtest::waitForPost());
  web_.reset();
  engine::LogCapture log;
  EXPECT_EQ(engine::MainQueue::instance().drain(), 1);
  EXPECT_FALSE(dl->done());
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(WebServiceTest, ManyThreadsStartDownloadsTheMainThreadCollects) {
  constexpr int kThreads = 4;
  constexpr int kEach = 6;
  // Sized before the threads start, and each thread appends only to its own inner list, so no lock
  // is needed.
  std::vector<std::vector<std::shared_ptr<WebDownload>>> started(kThreads);
  std::vector<std::thread> threads;
  std::atomic<int> startersDone{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // A number unique to each download, such as 2 * 6 + 3 = 15, which the server adds to the
        // text. A reply handed to the wrong handle would show.
        const std::string n = std::to_string(t * kEach + i);
        // Mix in failures so that both paths cross threads.
        started[t].push_back(web_->get(request(i % 3 == 2 ? "/missing" : "/text?n=" + n)));
      }
      ++startersDone;
    });
  }
  // The main thread keeps draining while the others are still starting requests.
  EXPECT_TRUE(fdtest::drainUntil([&] { return startersDone.load() == kThreads; }));
  // Joining comes before the lists are read, so that every append is finished and visible to this
  // thread.
  for (auto& th : threads) th.join();
  ASSERT_TRUE(fdtest::drainUntil([&] {
    for (auto& list : started) {
      for (auto& dl : list) {
        if (!dl->done()) return false;
      }
    }
    return true;
  }));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kEach; ++i) {
      const auto& dl = started[t][i];
      if (i % 3 == 2) {
        EXPECT_EQ(dl->error(), "HTTP 404");
      } else {
        EXPECT_EQ(dl->text(), "hello from loopback" + std::to_string(t * kEach + i));
      }
    }
  }
}

}  // namespace
