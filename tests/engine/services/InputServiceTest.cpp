// The input state: axes from keys and sources, frame edges, scripted taps and clicks,
// look drags, and the on-screen joystick.

#include <gtest/gtest.h>

#include "engine/services/InputService.h"
#include "engine/services/OnScreenJoystick.h"

namespace engine {
namespace {

// Feeds keys, axis sources, pointer and touch events into an input service and checks the state
// read back. Positions go in as canvas pixels, except for scripted clicks, and come out in
// reference pixels. A call to beginFrame marks the frame border: edges and look drags end there,
// while held keys and scripted axes carry on. The joystick tests add a further step, where the
// stick must be updated after the events and before the axes are read.
class InputTest : public ::testing::Test {
 protected:
  // A 960 x 540 picture: half the reference size, so 1 pixel = 2 reference pixels.
  InputTest() { in.setCanvas({960, 540}, 1.0f); }
  InputService in;
};

TEST_F(InputTest, KeyNamesRoundTripAndEscapeIsBack) {
  // Casting the loop counter needs the keys to be numbered without gaps from 0, with Count last.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    EXPECT_EQ(keyFromName(keyName(static_cast<Key>(i))), static_cast<Key>(i));
  }
  // "Escape" is a second name for Back.
  EXPECT_EQ(keyFromName("Escape"), Key::Back);
  EXPECT_FALSE(keyFromName("Hyper").has_value());
  EXPECT_FALSE(in.setKey("Hyper", true));
}

struct AxisCase {
  std::vector<Key> held;
  float horizontal, vertical;
};

class InputAxes : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(InputAxes, KeysMakeTheAxes) {
  // No frame border is needed here, as a held key moves the axis at once.
  for (Key k : GetParam().held) in.setKey(k, true);
  EXPECT_EQ(in.axis("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(in.axis("Vertical"), GetParam().vertical);
}

// Opposite keys cancel, two keys for the same direction give 1 and not 2, and a diagonal stays
// (-1, 1) without being scaled to unit length.
INSTANTIATE_TEST_SUITE_P(Keys, InputAxes,
                         ::testing::Values(AxisCase{{}, 0, 0}, AxisCase{{Key::D}, 1, 0},
                                           AxisCase{{Key::Left}, -1, 0}, AxisCase{{Key::W}, 0, 1},
                                           AxisCase{{Key::Down}, 0, -1},
                                           AxisCase{{Key::A, Key::D}, 0, 0},
                                           AxisCase{{Key::D, Key::Right}, 1, 0},
                                           AxisCase{{Key::W, Key::A}, -1, 1}));

TEST_F(InputTest, SourcesAddAndTheSumIsClamped) {
  in.setAxis("Horizontal", 0.5f);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);
  in.setAxisSource(AxisSource::Controller, "Horizontal", 0.75f);
  // 0.5 from the script plus 0.75 from the controller is 1.25, which reads as 1.
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
  in.setKey(Key::A, true);
  // The clamp applies to the final sum only: 0.5 + 0.75 - 1 = 0.25. Clamping before the key was
  // added would give 0.
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.25f);
  in.beginFrame();
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.25f) << "a scripted value stays until changed";
  // An unknown axis name reads as 0 and is no error.
  EXPECT_EQ(in.axis("Sideways"), 0.0f);
}

TEST_F(InputTest, EdgesLastOneFrameAndHeldStays) {
  in.setKey(Key::Space, true);
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.key(Key::Space));
  in.beginFrame();
  EXPECT_FALSE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.key(Key::Space));
  in.setKey(Key::Space, true);
  EXPECT_FALSE(in.keyDown(Key::Space)) << "a repeat is not a new press";
  in.setKey(Key::Space, false);
  EXPECT_TRUE(in.keyUp(Key::Space));
  in.beginFrame();
  EXPECT_FALSE(in.keyUp(Key::Space));
}

TEST_F(InputTest, PressKeyIsATapReleasedNextFrame) {
  ASSERT_TRUE(in.pressKey("Back"));
  EXPECT_TRUE(in.keyDown(Key::Back));
  // The tap has no release call of its own; this frame border lets the key go and raises the up
  // edge.
  in.beginFrame();
  EXPECT_FALSE(in.key(Key::Back));
  EXPECT_TRUE(in.keyUp(Key::Back));
  in.beginFrame();
  EXPECT_FALSE(in.keyUp(Key::Back));
}

TEST_F(InputTest, ScriptedClickPressesAtAReferencePosition) {
  // Takes reference pixels, unlike setMousePixels, so (1500, 300) is (750, 150) on this canvas.
  in.click({1500.0f, 300.0f});
  EXPECT_TRUE(in.mouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), glm::vec2(1500.0f, 300.0f));
  EXPECT_EQ(in.mousePixels(), glm::vec2(750.0f, 150.0f));
  in.beginFrame();
  EXPECT_TRUE(in.mouseButtonUp(0));
  EXPECT_FALSE(in.mouseButton(0));
}

TEST_F(InputTest, DragOnTheRightHalfLooksAndOnTheLeftDoesNot) {
  in.setMousePixels({700.0f, 300.0f});
  in.setMouseButton(0, true);
  // Keeps the pointer's jump to the press position out of the drag measured next.
  in.beginFrame();
  in.setMousePixels({710.0f, 295.0f});  // 20 right, 10 up in reference pixels
  EXPECT_FLOAT_EQ(in.axis("mouseX"), 20.0f * 0.02f);
  // Screen y grows downwards but the look axis grows upwards, so moving from 300 to 295 gives a
  // positive value.
  EXPECT_FLOAT_EQ(in.axis("mouseY"), 10.0f * 0.02f);
  in.beginFrame();
  EXPECT_EQ(in.axis("mouseX"), 0.0f) << "look input is this frame's drag only";
  in.setMouseButton(0, false);
  // Pixel 100 is reference 200, left of the middle at 960, so the drag that starts here must not
  // look.
  in.setMousePixels({100.0f, 300.0f});
  in.setMouseButton(0, true);
  in.setMousePixels({150.0f, 300.0f});
  EXPECT_EQ(in.axis("mouseX"), 0.0f);
  // Measured from the last frame border, across the release and new press: (150 - 710) * 2 = -1120
  // and (300 - 295) * 2 = 10.
  EXPECT_EQ(in.mouseDelta(), glm::vec2(-1120.0f, 10.0f)) << "the pointer still moved";
}

TEST_F(InputTest, TouchesReportPhasesInReferencePixels) {
  in.touchBegan(7, {100.0f, 100.0f});
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.touches()[0].position, glm::vec2(200.0f, 200.0f));
  in.beginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  in.touchMoved(7, {110.0f, 100.0f});
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[0].delta, glm::vec2(20.0f, 0.0f));
  in.beginFrame();
  in.touchEnded(7, {110.0f, 100.0f});
  // An ended touch stays listed until the next frame border, so that a reader can still see it
  // end.
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  in.beginFrame();
  EXPECT_TRUE(in.touches().empty());
}

class JoystickTest : public InputTest {
 protected:
  // The size is the reference picture, not the 960 x 540 canvas, to match the touch positions.
  void frame() { stick.update(in, {1920.0f, 1080.0f}); }
  // The deflection that counts as full, in reference pixels: a 50 pixel move gives 0.5.
  OnScreenJoystick stick{100.0f};
};

TEST_F(JoystickTest, AppearsWherePressBeginsOnTheLeftAndFeedsTheAxes) {
  in.touchBegan(1, {200.0f, 300.0f});  // reference (400, 600)
  frame();
  ASSERT_TRUE(stick.active());
  EXPECT_EQ(stick.centre(), glm::vec2(400.0f, 600.0f));
  in.beginFrame();
  in.touchMoved(1, {225.0f, 300.0f});  // 50 reference pixels right: half deflection
  frame();
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0.5f);
  in.beginFrame();
  in.touchMoved(1, {200.0f, 0.0f});  // far up: clamped to full forward
  frame();
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  // The touch is back at its starting x, so the earlier half deflection must be gone; the
  // tolerance allows for rounding.
  EXPECT_NEAR(in.axis("Horizontal"), 0.0f, 1e-6f);
  std::vector<UiItem> ui;
  stick.appendDraw(ui);
  EXPECT_EQ(ui.size(), 2u);
  in.beginFrame();
  in.touchEnded(1, {200.0f, 0.0f});
  // The stick needs this update to notice the release and bring its axis back to 0.
  frame();
  EXPECT_FALSE(stick.active());
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
  ui.clear();
  stick.appendDraw(ui);
  EXPECT_TRUE(ui.empty());
}

TEST_F(JoystickTest, PressOnTheRightHalfIsNotTheJoysticks) {
  in.click({1500.0f, 600.0f});
  frame();
  EXPECT_FALSE(stick.active());
  // Releases the first click, so that the next one counts as a new press.
  in.beginFrame();
  in.click({300.0f, 600.0f});
  frame();
  EXPECT_TRUE(stick.active()) << "the mouse works like a touch";
}

}  // namespace
}  // namespace engine
