/*
 * Gives each promo test a fresh World and swaps process-wide state for the test's length: the
 * service pointers, the promo settings, the pick counters and the log's output to stdout. The
 * constructor points the feed address at the loopback server, so a test first sets what the server
 * answers, then makes a view, then runs frames until the view's routines end. What the view did is
 * then read from its components, the captured log, the recorded addresses and the server's hit
 * counts. The destructor takes things down in a fixed order, so that nothing left over from one
 * test runs in the next.
 */
#pragma once
// One World with the real web (libcurl), XML (pugixml) and device services, a loopback
// promo server, and a recorder in place of the system's address opener. Frames are
// driven with World::frame, which drains the main queue where downloads complete.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/curl/CurlWebService.h"
#include "engine/backends/pugixml/PugiXmlService.h"
#include "engine/backends/system/SystemDeviceService.h"
#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/StandardWorld.h"
#include "game/promo/CrossPromo.h"
#include "game/promo/PromoBanner.h"
#include "game/promo/PromoIcon.h"
#include "game/promo/PromoServer.h"
#include "game/promo/PromoSettings.h"

namespace fdtest {

/// The running application's package identifier in these tests.
inline const std::string kPackage = "com.familyday.game";

/// A PNG of w x h pixels of one colour.
inline std::string pngOf(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  // Four bytes a pixel, rows packed without padding: a 3 x 2 picture takes 24 bytes with a stride
  // of 12.
  std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  std::string out;
  // The writer takes a plain function pointer, so the lambda can capture nothing and reaches the
  // output string through ctx.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
      },
      &out, w, h, 4, px.data(), w * 4);
  return out;
}

/// One <game> element.
inline std::string gameXml(const std::string& id, const std::string& text, const std::string& thumb,
                           const std::string& link) {
  // The parts go in unescaped, so a caller can pass a character reference such as &#10; and have
  // the XML parser decode it.
  return "<game id=\"" + id + "\"><promoText>" + text + "</promoText><thumbURL>" + thumb +
         "</thumbURL><Link>" + link + "</Link></game>";
}

class PromoFixture : public ::testing::Test {
 protected:
  // The members, the World among them, are built before this body runs; the old services are
  // copied first so that the destructor can put them back.
  PromoFixture() : saved_(engine::services()) {
    engine::setLogToStdout(false);
    device_->setPackageId(kPackage);
    // Records the address and reports success, so a tap in a test opens nothing on the machine.
    device_->setOpener([this](const std::string& a) -> engine::Result<void> {
      opened.push_back(a);
      return {};
    });
    engine::services().web = web_.get();
    engine::services().xml = xml_.get();
    engine::services().device = device_.get();
    game::PromoSettings s;
    s.feedWeb = server.url("/feed");
    // Short limits let a stalled download fail long before the 20 seconds that settle and runUntil
    // allow.
    s.connectTimeoutSeconds = 1;
    s.totalTimeoutSeconds = 1.5;
    game::PromoSettings::setCurrent(s);
    // These counters are static and outlive a test; from 0 the first pick is game 1, whatever ran
    // before.
    game::CrossPromo::pickGame = 0;
    game::PromoIcon::pickGame = 0;
    game::PromoBanner::pickGame = 0;
    // Each picture has its own width and red value, for example 4 x 2 with red 80 for /2.png, so
    // they can be told apart.
    for (int i = 1; i <= 3; ++i)
      server.set("/" + std::to_string(i) + ".png", pngOf(2 + i, 2, 40 * i, 200, 90), "image/png");
  }
  ~PromoFixture() override {
    if (HasFailure())
      for (auto& l : log.lines()) std::cerr << "log: " << l << "\n";
    // The World goes first, while the services its views use still exist, then the web service.
    // Draining after that clears completions still queued, which would otherwise run in the next
    // test's frames.
    world_.reset();
    web_.reset();
    engine::MainQueue::instance().drain();
    engine::services() = saved_;
    game::PromoSettings::setCurrent({});
    engine::setLogToStdout(true);
  }

  /// The usual feed: count 3, games 1..3 with captions "Game N", thumbnails /N.png and
  /// links https://store.example/gameN.
  void serveFeed(int count = 3, const std::string& extraGames = "") {
    // The count and the games are independent: there are three games whatever `count` says, so a
    // count of 5 leaves picks 4 and 5 without a game unless extraGames brings them.
    std::string xml = "<games><count id=\"" + std::to_string(count) + "\"/>";
    for (int i = 1; i <= 3; ++i) {
      const std::string n = std::to_string(i);
      xml +=
          gameXml(n, "Game " + n, server.url("/" + n + ".png"), "https://store.example/game" + n);
    }
    serveFeedText(xml + extraGames + "</games>");
  }
  void serveFeedText(std::string xml) { server.set("/feed", std::move(xml), "text/xml"); }

  /// Runs frames until `o` has no routine left (its fetch and thumbnail are over).
  void settle(engine::Object* o) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // At least one frame has to run before the test of routineCount: a view starts its routine on
    // the first frame, and until then it would look settled.
    do {
      world().frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (o->routineCount > 0 && std::chrono::steady_clock::now() < deadline);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(o->routineCount, 0) << "the view never settled";
  }
  /// Runs frames until `ready` holds.
  void runUntil(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // `ready` is asked before the first frame and once more after the loop, so it must be
    // repeatable and free of side effects.
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      world().frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ready());
  }

  engine::World& world() { return *world_; }
  static float alphaOf(engine::Object* o) { return o->get<engine::CanvasGroup>()->alpha; }

  // Declared first and so destroyed last: the server still runs while the World and the web
  // service shut down.
  PromoServer server;
  engine::LogCapture log;
  std::vector<std::string> opened;

 private:
  engine::Services saved_;
  std::unique_ptr<engine::WebService> web_ = engine::makeCurlWebService();
  std::unique_ptr<engine::XmlService> xml_ = engine::makePugiXmlService();
  std::unique_ptr<engine::DeviceService> device_ = engine::makeSystemDeviceService();
  std::unique_ptr<engine::World> world_ =
      std::make_unique<engine::World>(engine::standardWorldContext());
};

}  // namespace fdtest
