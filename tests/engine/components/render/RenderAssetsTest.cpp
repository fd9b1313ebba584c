// Material files: what a good one sets, and the field a bad one names.
#include <gtest/gtest.h>

#include <string>

#include "engine/components/render/RenderAssets.h"

namespace engine {
namespace {

TEST(MaterialFile, ReadsColourGlowLightingAndSky) {
  auto m = RenderAssets::parseMaterial(
      R"({"color": [1, 0, 0, 0.5], "emissive": [0, 1, 0], "lit": false, "skyTop": [0.1, 0.2, 0.3]})");
  ASSERT_TRUE(m) << m.error().message;
  EXPECT_EQ(m->material.colour, glm::vec4(1, 0, 0, 0.5f));
  // The text has no field for transparency: the alpha of 0.5 in the colour is what makes the
  // material transparent.
  EXPECT_TRUE(m->material.transparent);
  EXPECT_EQ(m->material.emissive, glm::vec3(0, 1, 0));
  // The file gives a glow colour but no strength, so this is the default.
  EXPECT_EQ(m->material.emissiveStrength, 1.0f);
  EXPECT_FALSE(m->material.lit);
  ASSERT_TRUE(m->sky.has_value());
  EXPECT_EQ(m->sky->top, glm::vec3(0.1f, 0.2f, 0.3f));
  // One sky field is enough to create a sky, and the colours the file leaves out keep the defaults
  // of SkyColours.
  EXPECT_EQ(m->sky->horizon, SkyColours{}.horizon);
  auto plain = RenderAssets::parseMaterial(R"({"color": [0.5, 0.5, 0.5]})");
  ASSERT_TRUE(plain) << plain.error().message;
  EXPECT_FALSE(plain->sky.has_value());
}

TEST(MaterialFile, ABadFileFailsNamingTheField) {
  // The messages are compared whole. Text that is not an object fails as such, a wrong field is
  // named, and a wrong element is named with its index, counted from 0: "x" is color[2].
  const std::pair<const char*, std::string> cases[] = {
      {"{", "not a JSON object"},
      {"[1, 2, 3]", "not a JSON object"},
      {R"({"color": [1, 0]})", "color: expected 3 or 4 numbers"},
      {R"({"color": [1, 0, "x"]})", "color[2]: expected a number"},
      {R"({"emissive": 1})", "emissive: expected 3 or 4 numbers"},
      {R"({"skyHorizon": [1, 1, 1, 1, 1]})", "skyHorizon: expected 3 or 4 numbers"},
      {R"({"emissiveStrength": "high"})", "emissiveStrength: expected a number"},
      {R"({"lit": 1})", "lit: expected true or false"},
  };
  for (const auto& [text, fault] : cases) {
    auto m = RenderAssets::parseMaterial(text);
    // The check stops the test here, because error() below is meaningful only for a failed result.
    ASSERT_FALSE(m) << text;
    EXPECT_EQ(m.error().message, fault) << text;
  }
}

}  // namespace
}  // namespace engine
