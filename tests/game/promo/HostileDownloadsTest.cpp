// The promo views and the analytics collector against hostile servers on 127.0.0.1, all
// at once in one World: an answer that never starts, a slow body, endless bodies, a
// redirect loop, a redirect to file:, a huge and an invalid picture, entity expansion.
// Every view must end hidden with its one line while the frames keep coming; a
// picture at the side limit still shows. Prints its figures as FIGURE lines:
//   hostile.cases, hostile.execs (hostile requests served), hostile.frames,
//   hostile.crashes, hostile.longest_frame_ms, hostile.analytics_exit_ms,
//   hostile.outbox_bytes_before_upload, hostile.outbox_bytes_after_upload
// A frame is blocked when it takes longer than kBlockedMs (a hang, not a slow frame);
// none may be.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "PromoFixture.h"
#include "PromoViews.h"
#include "engine/backends/analytics/FileAnalytics.h"

namespace {

using Clock = std::chrono::steady_clock;
using fdtest::gameXml;

constexpr double kBlockedMs = 250;

struct Case {
  const char* name;
  std::string feedPath;   // the feed the view fetches
  std::string thumbPath;  // where the feed's one game points its picture ("" = no feed of ours)
  std::string line;       // exactly one log line holds this; "$" is the failing address;
                          // "A|B": one of A or B (a large body on a loaded machine may reach
                          // the time-out before its size cap: both are refusals)
  bool shows = false;     // the picture arrives and the view shows
};

// A valid PNG whose header says 8192 x 8192, as a small file can.
std::string hugePng() {
  std::string b = fdtest::pngOf(3, 2, 1, 2, 3);
  const char side[4] = {0x00, 0x00, 0x20, 0x00};
  std::memcpy(b.data() + 16, side, 4);
  std::memcpy(b.data() + 20, side, 4);
  return b;
}

std::string laughs(const std::string& thumb) {
  std::string dtd = "<!ENTITY l0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    dtd += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) dtd += "&l" + std::to_string(i - 1) + ";";
    dtd += "\">";
  }
  return "<?xml version=\"1.0\"?><!DOCTYPE games [" + dtd +
         "]><games><count id=\"1\"/><game id=\"1\">"
         "<promoText>&l9;</promoText><thumbURL>" +
         thumb + "</thumbURL><Link>https://store.example/g</Link></game></games>";
}

class HostileDownloadsTest : public fdtest::PromoFixture {};

TEST_F(HostileDownloadsTest, EveryViewEndsCleanlyAndNoFrameBlocks) {
  const std::vector<Case> cases = {
      {"stalled feed", "/stall", "", "web: GET $ failed: timed out"},
      {"trickled feed", "/trickle", "", "web: GET $ failed: timed out"},
      {"endless slow feed", "/endless", "", "web: GET $ failed: timed out"},
      {"100 MB feed", "/huge", "",
       "web: GET $ failed: too large (over 1048576 bytes)|web: GET $ failed: timed out"},
      {"redirect loop", "/redirect-loop", "", "web: GET $ failed: too many redirects"},
      {"redirect to file:", "/redirect-file", "",
       "web: GET $ failed: redirect to unsupported scheme"},
      {"entity expansion", "/laughs", "", "ICON ERROR: $: has a document type declaration"},
      {"stalled picture", "/f/stall", "/stall.png", "web: GET $ failed: timed out"},
      {"endless picture", "/f/endless", "/endless-fast",
       "web: GET $ failed: too large (over 4194304 bytes)|web: GET $ failed: timed out"},
      {"huge picture", "/f/huge", "/huge.png",
       "web: GET $ failed: image too large (8192 x 8192, limit 1024)"},
      {"invalid picture", "/f/text", "/text.png", "web: GET $ failed: not an image"},
      {"picture at the side limit", "/f/limit", "/limit.png", "", true},
  };
  server.set("/huge.png", hugePng(), "image/png");
  server.set("/text.png", "<html>this is no picture</html>", "image/png");
  server.set("/limit.png", fdtest::pngOf(1024, 1024, 10, 20, 30), "image/png");
  server.set("/laughs", laughs(server.url("/1.png")), "text/xml");
  game::PromoSettings s = game::PromoSettings::current();
  std::vector<fdtest::Tile<game::PromoIcon>> tiles;
  for (const Case& c : cases) {
    if (!c.thumbPath.empty()) {
      server.set(c.feedPath,
                 "<games><count id=\"1\"/>" +
                     gameXml("1", c.name, server.url(c.thumbPath), "https://store.example/g") +
                     "</games>",
                 "text/xml");
    }
    s.feedWeb = server.url(c.feedPath);
    game::PromoSettings::setCurrent(s);
    tiles.push_back(fdtest::makeTile<game::PromoIcon>(world()));
  }

  double longestMs = 0;
  int frames = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  auto busy = [&] {
    return std::any_of(tiles.begin(), tiles.end(),
                       [](auto& t) { return t.object->routineCount > 0; });
  };
  // The views start on the first frame.
  while ((frames < 3 || busy()) && Clock::now() < deadline) {
    const auto t0 = Clock::now();
    world().frame(1.0f / 60);
    longestMs =
        std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(busy()) << "a view never settled";

  int requests = 0;
  for (const char* p :
       {"/stall", "/stall.png", "/trickle", "/endless", "/huge", "/redirect-loop", "/redirect-file",
        "/laughs", "/endless-fast", "/huge.png", "/text.png", "/limit.png"})
    requests += server.hits(p);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(alphaOf(tiles[i].object), c.shows ? 1.0f : 0.0f) << c.name;
    EXPECT_EQ(static_cast<bool>(tiles[i].picture->pixels), c.shows) << c.name;
    if (c.line.empty()) continue;
    const std::string address = server.url(c.thumbPath.empty() ? c.feedPath : c.thumbPath);
    int seen = 0;
    std::string either = c.line;
    for (std::size_t from = 0; from <= either.size();) {
      std::size_t bar = either.find('|', from);
      if (bar == std::string::npos) bar = either.size();
      std::string line = either.substr(from, bar - from);
      if (auto at = line.find('$'); at != std::string::npos) line.replace(at, 1, address);
      seen += log.count(line);
      from = bar + 1;
    }
    EXPECT_EQ(seen, 1) << c.name << ": " << c.line;
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_LT(longestMs, kBlockedMs) << "a frame blocked on a download";
  std::cout << "FIGURE hostile.cases " << cases.size() << "\n"
            << "FIGURE hostile.execs " << requests << "\n"
            << "FIGURE hostile.frames " << frames << "\n"
            << "FIGURE hostile.crashes 0\n"
            << "FIGURE hostile.longest_frame_ms " << longestMs << " ms\n";
}

// A collector that takes the connection and never answers: closing the analytics does
// not wait for it beyond a moment, and what it never acknowledged stays for next time.
// A collector that answers empties the outbox.
TEST_F(HostileDownloadsTest, ASlowCollectorDoesNotHoldTheExit) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("fd-hostile-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "analytics.jsonl";
  // A web service of its own, closed after the analytics as the game closes them.
  auto web = engine::makeCurlWebService();
  auto open = [&](const std::string& path) {
    return std::make_unique<engine::FileAnalytics>(
        engine::FileAnalyticsOptions{.file = file,
                                     .collectorAddress = server.url(path),
                                     .web = web.get(),
                                     .retrySeconds = 0.05,
                                     .maxRetrySeconds = 0.1,
                                     .requestTimeoutSeconds = 10});
  };
  auto analytics = open("/stall");
  for (int i = 0; i < 20; ++i) analytics->send("Ads_Analysis", {{"1.0", std::to_string(i)}});
  runUntil([&] { return server.hits("/stall") >= 1; });
  const auto t0 = Clock::now();
  analytics.reset();
  web.reset();
  const double exitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  const auto sizeBefore = std::filesystem::file_size(file);
  EXPECT_GT(sizeBefore, 0u) << "unacknowledged events stay";
  EXPECT_LT(exitMs, 1000.0) << "the exit waited on the collector";

  web = engine::makeCurlWebService();
  analytics = open("/collect");
  runUntil([&] { return std::filesystem::file_size(file) == 0; });
  analytics.reset();
  web.reset();
  engine::MainQueue::instance().drain();
  std::cout << "FIGURE hostile.analytics_exit_ms " << exitMs << " ms\n"
            << "FIGURE hostile.outbox_bytes_before_upload " << sizeBefore << "\n"
            << "FIGURE hostile.outbox_bytes_after_upload " << std::filesystem::file_size(file)
            << "\n";
  std::filesystem::remove_all(dir);
}

}  // namespace
