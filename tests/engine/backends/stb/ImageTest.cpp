/*
 * Checks that PNG and JPEG bytes decode to RGBA pixels, that other input is refused with a reason,
 * and that an image download reports both outcomes. The pictures are encoded in memory with stb's
 * writers, so no image files are needed. The decoder tests pass those bytes straight to
 * decodeImage; the download tests serve them from a loopback server and wait for the result by
 * draining the main queue. Both groups expect the same refusal text for a body without a known
 * signature.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/backends/curl/CurlWebService.h"
#include "engine/core/Log.h"
#include "engine/services/Image.h"
#include "support/LoopbackServer.h"
#include "support/WebTestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// stb may hand over an encoded picture in several pieces, so each call adds to the end; `context`
// is the Bytes passed as `&out`.
void append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// A 3 x 2 picture with every channel different, alpha included.
const Bytes kPixels = {255, 0,  0,  255, 0,  255, 0,  128, 0,   0,   255, 0,
                       10,  20, 30, 40,  50, 60,  70, 80,  200, 210, 220, 230};

// The row stride is 3 * 4 = 12 bytes. PNG is lossless, so tests can compare the decoded pixels
// with kPixels exactly.
Bytes png() {
  Bytes out;
  stbi_write_png_to_func(&append, &out, 3, 2, 4, kPixels.data(), 3 * 4);
  return out;
}

// One flat colour keeps the JPEG loss small enough for a narrow tolerance on each channel.
Bytes jpeg() {
  Bytes rgb;
  for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {40, 120, 200});
  Bytes out;
  stbi_write_jpg_to_func(&append, &out, 16, 8, 3, rgb.data(), 95);
  return out;
}

// A valid PNG whose header claims 9000 x 9000 pixels (stb_image reads the header
// without checking its CRC, so only our side limit stands in the way).
Bytes forgedHugePng() {
  Bytes b = png();
  // 0x2328 is 9000, big-endian as PNG stores it. Width sits at byte 16, after the 8-byte signature
  // and the chunk's 4-byte length and 4-byte type; height follows at 20.
  const std::uint8_t side[4] = {0x00, 0x00, 0x23, 0x28};
  std::memcpy(b.data() + 16, side, 4);
  std::memcpy(b.data() + 20, side, 4);
  return b;
}

Bytes pngOfSize(int w, int h) {
  Bytes pixels(static_cast<std::size_t>(w) * h * 4, 90);
  Bytes out;
  stbi_write_png_to_func(&append, &out, w, h, 4, pixels.data(), w * 4);
  return out;
}

// `n` must not exceed the size of `b`, as the end iterator is not checked.
Bytes prefix(const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + n); }

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(DecodeImageTest, PngKeepsEveryChannel) {
  auto image = engine::decodeImage(png());
  ASSERT_TRUE(image) << image.error().message;
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  // The third pixel is blue with alpha 0, so this also fails if colour is multiplied by alpha or
  // dropped where transparent.
  EXPECT_EQ(image->rgba, kPixels);
}

TEST(DecodeImageTest, JpegBecomesOpaqueRgba) {
  auto image = engine::decodeImage(jpeg());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  ASSERT_EQ(image->rgba.size(), 16u * 8u * 4u);
  EXPECT_NEAR(image->rgba[0], 40, 6);
  EXPECT_NEAR(image->rgba[1], 120, 6);
  EXPECT_NEAR(image->rgba[2], 200, 6);
  EXPECT_EQ(image->rgba[3], 255);
}

// The side limit holds at its bound in either direction: a side equal to it decodes,
// one pixel more is refused from the header.
TEST(DecodeImageTest, TheSideLimitHoldsAtItsBound) {
  struct Case {
    int w, h, maxSide;
    const char* error;  // empty when the picture decodes
  };
  for (const Case& c :
       {Case{33, 2, 33, ""}, Case{2, 33, 33, ""},
        Case{33, 2, 32, "image too large (33 x 2, limit 32)"},
        Case{2, 33, 32, "image too large (2 x 33, limit 32)"}, Case{33, 33, 100000, ""}}) {
    auto image = engine::decodeImage(pngOfSize(c.w, c.h), c.maxSide);
    // Success maps to the empty string, so one comparison covers both the decoding and the refused
    // cases.
    const std::string error = image ? std::string() : image.error().message;
    EXPECT_EQ(error, c.error) << c.w << " x " << c.h << " against " << c.maxSide;
    if (image) {
      EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(c.w) * c.h * 4);
    }
  }
}

struct BadImage {
  const char* name;
  Bytes bytes;
  std::string errorStart;
};

// googletest finds this overload by argument lookup and prints the case name instead of the raw
// bytes.
void PrintTo(const BadImage& c, std::ostream* os) { *os << c.name; }

class DecodeImageRefusalTest : public ::testing::TestWithParam<BadImage> {};

TEST_P(DecodeImageRefusalTest, FailsWithAReason) {
  auto image = engine::decodeImage(GetParam().bytes);
  ASSERT_FALSE(image);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(image.error().message.rfind(GetParam().errorStart, 0), 0u) << image.error().message;
}

// The 40-byte prefix holds the signature (8) and the whole header chunk (25), then stops 7 bytes
// into the next chunk, before any pixel data.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeImageRefusalTest,
    ::testing::Values(
        BadImage{"Empty", {}, "not an image (no PNG or JPEG signature)"},
        BadImage{"HtmlPage", text("<html><body>502</body></html>"),
                 "not an image (no PNG or JPEG signature)"},
        BadImage{"Gif", text("GIF89a\x01\x00\x01\x00"), "not an image (no PNG or JPEG signature)"},
        BadImage{"TruncatedPng", prefix(png(), 40), "not an image ("},
        BadImage{"PngSignatureOnly", prefix(png(), 8), "not an image ("},
        BadImage{"ForgedHugePng", forgedHugePng(), "image too large (9000 x 9000, limit 8192)"}),
    [](const auto& info) { return std::string(info.param.name); });

class ImageDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStdout(false); }
  void TearDown() override {
    // The service goes first, then the queue is drained, so that work left on the shared queue
    // doesn't run in a later test.
    web_.reset();
    engine::MainQueue::instance().drain();
    engine::setLogToStdout(true);
  }

  std::shared_ptr<engine::WebDownload> fetch(const std::string& path) {
    auto dl = engine::downloadImage(
        *web_, {.url = server_.url(path), .connectTimeoutSeconds = 1, .totalTimeoutSeconds = 3});
    // ASSERT_TRUE can't be used in a function that returns a value, so after a timeout the caller
    // still gets the unfinished download.
    EXPECT_TRUE(fdtest::drainUntil([&] { return dl->done(); }));
    return dl;
  }

  fdtest::LoopbackServer server_{
      {{"/thumb.png", png(), "image/png"}, {"/thumb.jpg", jpeg(), "image/jpeg"}}};
  std::unique_ptr<engine::WebService> web_ = engine::makeCurlWebService();
  engine::LogCapture log_;
};

TEST_F(ImageDownloadTest, PngAndJpegArriveDecoded) {
  auto p = fetch("/thumb.png");
  EXPECT_TRUE(p->ok());
  EXPECT_EQ(p->progress(), 1.f);
  EXPECT_EQ(p->image().rgba, kPixels);
  auto j = fetch("/thumb.jpg");
  EXPECT_TRUE(j->ok());
  EXPECT_EQ(j->image().width, 16);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ImageDownloadTest, ABodyThatIsNoImageFailsTheDownload) {
  auto dl = fetch("/text");
  EXPECT_FALSE(dl->ok());
  EXPECT_EQ(dl->status(), 200);
  // The body arrived with status 200, yet progress stays below 1 because decoding failed.
  EXPECT_LT(dl->progress(), 1.f);
  EXPECT_TRUE(dl->image().empty());
  EXPECT_EQ(dl->error(), "not an image (no PNG or JPEG signature)");
  EXPECT_EQ(log_.count("web: GET " + server_.url("/text") + " failed: not an image"), 1);
}

TEST_F(ImageDownloadTest, AnErrorStatusIsNotDecoded) {
  auto dl = fetch("/missing");
  // The status decides before the body is looked at; otherwise the error would speak of a missing
  // signature.
  EXPECT_EQ(dl->error(), "HTTP 404");
  EXPECT_TRUE(dl->image().empty());
}

}  // namespace
