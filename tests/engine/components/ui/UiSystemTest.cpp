// The UI toolkit on the UI test canvas: where things are laid out, which presses reach
// which button, the looks of buttons, fill amounts and opacity as drawn, sliders and
// raw images.

#include <algorithm>
#include <variant>

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/Slider.h"
#include "engine/components/ui/UiImage.h"
#include "engine/services/Image.h"
#include "support/FrontEndFixture.h"

namespace engine::test {
namespace {

// The tests share the "UiTest" scene and read results from three places: the rects and items of
// the last rendered frame, the sounds played, and the components themselves.
class UiSystemTest : public FrontEndTest {
 protected:
  void SetUp() override {
    load("UiTest");
    // The tests read layout and drawn items straight away, so frames have to run first. Clearing
    // the audio calls afterwards makes clicks() count from zero.
    frames(2);
    audio.clearCalls();
  }
  // The UI rect drawn last whose corner is at `position` (reference pixels).
  const UiRect* rectAt(glm::vec2 position) const {
    // The search runs through the whole list and keeps the last match, since later items are drawn
    // on top. The pointer leads into the last frame's items, so look it up again after each frame;
    // it is null if nothing matches.
    const UiRect* found = nullptr;
    for (const UiItem& item : renderSystem->lastFrame().ui)
      if (auto* r = std::get_if<UiRect>(&item); r && glm::distance(r->position, position) < 0.5f)
        found = r;
    return found;
  }
  // Presses are counted by their sound: each "click" played stands for one button that took a
  // press.
  int clicks() const {
    const std::vector<std::string> p = played();
    return static_cast<int>(std::count(p.begin(), p.end(), "click"));
  }
};

TEST_F(UiSystemTest, RectsFollowTheReferenceLayoutFromTheTopLeft) {
  // PlayButton sits 200 px from the left and 680 px up from the bottom, 420 x 140.
  auto r = ui->rectOf(*at("/Main/PlayButton"));
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->x, 200.0f);
  // The scene counts y from the bottom and the result from the top: 1080 - 680 - 140 = 260, the
  // top edge of the button.
  EXPECT_FLOAT_EQ(r->y, 1080.0f - 680.0f - 140.0f);
  EXPECT_FLOAT_EQ(r->z, 420.0f);
  EXPECT_FLOAT_EQ(r->w, 140.0f);
  // A stretched child fills its parent.
  auto label = ui->rectOf(*at("/Main/PlayButton/Label"));
  ASSERT_TRUE(label);
  EXPECT_EQ(*label, *r);
}

TEST_F(UiSystemTest, AWiderWindowWidensTheCanvasAndScalesByHeight) {
  render.setTargetSize({2560, 1080});
  frames(1);
  // The height stays at 1080 and the extra width becomes canvas. A UI scale of 2 then halves the
  // canvas, 1080 / 2 = 540, so that everything looks twice as large.
  EXPECT_FLOAT_EQ(ui->canvasSize().x, 2560.0f);
  EXPECT_FLOAT_EQ(ui->canvasSize().y, 1080.0f);
  ui->setUiScale(2.0f);
  EXPECT_FLOAT_EQ(ui->canvasSize().y, 540.0f);
}

// One press on one button. arrange changes the scene beforehand and may be null; name becomes part
// of the test's name.
struct PressCase {
  const char* name;
  const char* button;
  void (*arrange)(World&);
  int clicks;
};

class UiPressTest : public UiSystemTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(UiPressTest, AMousePressReachesTheTopmostInteractableButtonOnly) {
  const PressCase& c = GetParam();
  // The point is taken while the scene is still untouched, so the press lands on the same spot
  // even if arrange hides the button.
  const glm::vec2 point = centre(c.button);
  if (c.arrange) c.arrange(*world);
  mouseClick(point);
  EXPECT_EQ(clicks(), c.clicks);
}

// CoveredButton appears three times: the cover above it takes the press, until its group lets
// presses through or its canvas is disabled. The other cases switch off the button itself, its
// group or its object.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiPressTest,
    ::testing::Values(
        PressCase{"Interactable", "/Main/PlayButton", nullptr, 1},
        PressCase{"NotInteractable", "/Main/LockedButton", nullptr, 0},
        PressCase{"UnderAHigherCanvas", "/Main/CoveredButton", nullptr, 0},
        PressCase{"HigherCanvasLetsPressesThrough", "/Main/CoveredButton",
                  [](World& w) {
                    w.findPath("/Overlay/Cover")->addComponent<CanvasGroup>()->blocksRaycasts =
                        false;
                  },
                  1},
        PressCase{"HigherCanvasDisabled", "/Main/CoveredButton",
                  [](World& w) { w.findPath("/Overlay")->get<Canvas>()->setEnabled(false); }, 1},
        PressCase{"GroupNotInteractable", "/Main/PlayButton",
                  [](World& w) {
                    w.findPath("/Main/PlayButton")->addComponent<CanvasGroup>()->interactable =
                        false;
                  },
                  0},
        PressCase{"ButtonObjectInactive", "/Main/PlayButton",
                  [](World& w) { w.findPath("/Main/PlayButton")->setActive(false); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiSystemTest, ATouchPressesAsTheMouseDoes) {
  input.beginFrame();
  input.touchBegan(7, centre("/Main/PlayButton"));
  // The touch is never lifted, yet the click is counted: a button reacts when the press begins.
  world->frame(kFrame);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(UiSystemTest, AHeldPressClicksOnce) {
  input.beginFrame();
  input.setMousePixels(centre("/Main/PlayButton"));
  input.setMouseButton(0, true);
  world->frame(kFrame);
  // The mouse button stays down for six frames in all, and only the first may click.
  frames(5);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(UiSystemTest, ButtonsTintTheirImageForEachLook) {
  Button* b = at("/Main/PlayButton")->get<Button>();
  // Each look halves a different channel, so using the wrong tint cannot pass by chance.
  b->highlightedColor = {0.5f, 1, 1, 1};
  b->pressedColor = {1, 0.5f, 1, 1};
  b->disabledColor = {1, 1, 0.5f, 1};
  const glm::vec4 base = at("/Main/PlayButton")->get<UiImage>()->color;
  // The top left corner of PlayButton, as worked out in
  // RectsFollowTheReferenceLayoutFromTheTopLeft.
  const glm::vec2 corner(200.0f, 260.0f);
  frames(1);
  EXPECT_EQ(rectAt(corner)->colour, base);  // normal
  input.beginFrame();
  input.setMousePixels(centre("/Main/PlayButton"));
  world->frame(kFrame);
  // The tint multiplies the image's own colour channel by channel and does not replace it.
  EXPECT_EQ(rectAt(corner)->colour, base * b->highlightedColor);  // hover
  input.setMouseButton(0, true);
  world->frame(kFrame);
  EXPECT_EQ(rectAt(corner)->colour, base * b->pressedColor);  // held down
  input.setMouseButton(0, false);
  // The mouse is still over the button, so the disabled look has to win over the highlighted one.
  b->interactable = false;
  frames(1);
  EXPECT_EQ(rectAt(corner)->colour, base * b->disabledColor);
}

TEST_F(UiSystemTest, FillAmountAndGroupOpacityReachTheRenderer) {
  const UiRect* fill = rectAt({760.0f, 260.0f});
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->fill, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  const UiRect* radial = rectAt({860.0f, 460.0f});
  ASSERT_NE(radial, nullptr);
  EXPECT_EQ(radial->fill, FillMethod::Radial);
  EXPECT_FLOAT_EQ(radial->fillAmount, 0.25f);
  const UiRect* dark = rectAt({1300.0f, 630.0f});
  ASSERT_NE(dark, nullptr);
  EXPECT_FLOAT_EQ(dark->opacity, 0.5f);
  // The group's alpha is changed after the scene was drawn, so the next frame must read it again.
  at("/Main/Faded")->get<CanvasGroup>()->alpha = 0.2f;
  frames(1);
  EXPECT_FLOAT_EQ(rectAt({1300.0f, 630.0f})->opacity, 0.2f);
}

TEST_F(UiSystemTest, HigherCanvasesDrawLater) {
  // This refers to the system's own list, so the lambda sees the new items after the frame below.
  const auto& items = renderSystem->lastFrame().ui;
  auto index = [&](glm::vec2 p) {
    for (size_t i = 0; i < items.size(); ++i)
      if (auto* r = std::get_if<UiRect>(&items[i]); r && glm::distance(r->position, p) < 0.5f)
        return i;
    return items.size();
  };
  EXPECT_LT(index({1300.0f, 260.0f}), index({1250.0f, 220.0f}));  // covered button, then the cover
  // Below the main canvas's order, so the cover is now drawn first and the comparison turns round.
  at("/Overlay")->get<Canvas>()->sortingOrder = -1;
  frames(1);
  EXPECT_GT(index({1300.0f, 260.0f}), index({1250.0f, 220.0f}));
}

TEST_F(UiSystemTest, DraggingTheVolumeSliderSetsAndSavesTheMusicVolume) {
  Slider* s = at("/Main/Volume")->get<Slider>();
  EXPECT_FLOAT_EQ(s->value, 1.0f);  // the saved volume, full by default
  // The track spans x 200..1000; a press at 400 and a drag to 800.
  const float y = centre("/Main/Volume").y;
  input.beginFrame();
  input.setMousePixels({400.0f, y});
  input.setMouseButton(0, true);
  world->frame(kFrame);
  // The track is 800 wide, so the press gives (400 - 200) / 800 = 0.25.
  EXPECT_NEAR(s->value, 0.25f, 1e-4f);
  input.beginFrame();
  // The button is still held, so moving the mouse is a drag: (800 - 200) / 800 = 0.75.
  input.setMousePixels({800.0f, y});
  world->frame(kFrame);
  frames(1);
  EXPECT_NEAR(s->value, 0.75f, 1e-4f);
  EXPECT_NEAR(audio.groupVolume(AudioGroup::Music), 0.75f, 1e-4f);
  // The volume is stored as a whole percentage, 0.75 as 75. The -1 would show that nothing was
  // saved.
  EXPECT_EQ(store.getInt(AudioSystem::kMusicVolumeKey, -1), 75);
}

TEST_F(UiSystemTest, RawImagesUploadTheirPixelsOncePerChange) {
  auto* raw = at("/Main/Panel")->addComponent<RawImage>();
  // Two by two pixels at four bytes each make the 16 bytes.
  auto img = std::make_shared<Image>(Image{2, 2, std::vector<std::uint8_t>(16, 200)});
  raw->setPixels(img);
  frames(3);
  EXPECT_EQ(render.textureCount(), 1u);
  // A copy is a new image even with equal pixels. The count must stay at 1, as keeping the
  // replaced texture would make it 2.
  raw->setPixels(std::make_shared<Image>(*img));
  frames(1);
  EXPECT_EQ(render.textureCount(), 1u);  // the old one is freed
  // Destroying the component has to release its texture too, which the renderer's count shows.
  world->destroy(raw);
  frames(2);
  EXPECT_EQ(render.textureCount(), 0u);
}

}  // namespace
}  // namespace engine::test
