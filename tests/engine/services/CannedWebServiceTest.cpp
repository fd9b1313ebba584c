// The double must honour the contract that code under test relies on.
#include "support/CannedWebService.h"

#include <gtest/gtest.h>

namespace {

// Requests stay pending until the main queue is drained, then each finishes by its own route: a
// canned body, a canned status, or a refusal for an address with no reply.
TEST(CannedWebServiceTest, KeepsTheRealServicesContract) {
  fdtest::CannedWebService web;
  web.reply("http://promo/feed.xml", {.body = "<games/>"});
  web.reply("http://promo/gone", {.status = 404});
  auto feed = web.get({.url = "http://promo/feed.xml", .totalTimeoutSeconds = 6});
  auto gone = web.get({.url = "http://promo/gone"});
  auto none = web.get({.url = "http://elsewhere/"});
  // The reply itself succeeds; the download fails because the XML body has no image signature.
  auto image = engine::downloadImage(web, {.url = "http://promo/feed.xml"});
  EXPECT_FALSE(feed->done());  // only a drain delivers

  engine::MainQueue::instance().drain();
  EXPECT_TRUE(feed->ok());
  EXPECT_EQ(feed->text(), "<games/>");
  EXPECT_EQ(feed->progress(), 1.f);
  EXPECT_EQ(gone->error(), "HTTP 404");
  EXPECT_EQ(none->error(), "connection refused");
  EXPECT_EQ(image->error(), "not an image (no PNG or JPEG signature)");
  // Refused and image requests are recorded too, in call order.
  ASSERT_EQ(web.requests().size(), 4u);
  EXPECT_EQ(web.requests()[0].totalTimeoutSeconds, 6);
}

}  // namespace
