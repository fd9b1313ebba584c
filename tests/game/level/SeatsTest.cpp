// Nobody floats: in the shipped gameplay scene every family member who sits or sleeps is
// placed on a seat or a bed, inside its footprint and facing the way it faces, at the
// height its pose needs (sitting poses stand on the floor and bend onto the seat;
// sleeping ones lie on the mattress).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace {

constexpr float kGround = 6.98f;
constexpr float kMattress = 0.55f;  // top of the bed model's mattress above its feet

struct Seat {
  const char* level;  // "Level7"
  const char* member;
  const char* furniture;
  float halfWidth, halfDepth;  // the seat's footprint round its origin, its own frame
};

nlohmann::json scene() {
  std::ifstream in(std::string(FD_SOURCE_DIR) + "/assets/scenes/Gameplay.json");
  return nlohmann::json::parse(in);
}

const nlohmann::json* child(const nlohmann::json& parent, const std::string& name) {
  if (!parent.contains("children")) return nullptr;
  for (const auto& c : parent["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

const nlohmann::json* root(const nlohmann::json& s, const std::string& name) {
  for (const auto& o : s["objects"])
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

std::string pose(const nlohmann::json& member) {
  return member["overrides"][""]["components"]["Animator"].value("startState", "");
}

class NobodyFloats : public ::testing::TestWithParam<Seat> {};

TEST_P(NobodyFloats, SittersAndSleepersRestOnTheirSeat) {
  const Seat& c = GetParam();
  const nlohmann::json s = scene();
  const nlohmann::json* level = child(*root(s, "LevelHandler"), c.level);
  ASSERT_TRUE(level);
  const nlohmann::json* member = child(*level, c.member);
  const nlohmann::json* seat = child(*root(s, "Furniture"), c.furniture);
  ASSERT_TRUE(member) << c.member;
  ASSERT_TRUE(seat) << c.furniture;
  const glm::vec3 m(member->at("position")[0], member->at("position")[1],
                    member->at("position")[2]);
  const glm::vec3 f(seat->at("position")[0], seat->at("position")[1], seat->at("position")[2]);
  const float yaw =
      glm::radians(seat->contains("rotation") ? float(seat->at("rotation")[1]) : 0.0f);
  // The member's place in the seat's own frame (objects face +Z, yaw turns +Z toward +X).
  const glm::vec2 d(m.x - f.x, m.z - f.z);
  const float across = d.x * std::cos(yaw) - d.y * std::sin(yaw);
  const float along = d.x * std::sin(yaw) + d.y * std::cos(yaw);
  EXPECT_LE(std::abs(across), c.halfWidth) << c.member << " beside " << c.furniture;
  EXPECT_LE(std::abs(along), c.halfDepth) << c.member << " in front of or behind " << c.furniture;
  const float memberYaw = member->contains("rotation") ? float(member->at("rotation")[1]) : 0.0f;
  const float seatYaw = seat->contains("rotation") ? float(seat->at("rotation")[1]) : 0.0f;
  EXPECT_NEAR(std::fmod(memberYaw - seatYaw + 720.0f, 360.0f), 0.0f, 1e-3f)
      << c.member << " does not face the way " << c.furniture << " does";
  const std::string p = pose(*member);
  ASSERT_TRUE(p == "Sit" || p == "Sleep") << c.member << ": " << p;
  EXPECT_NEAR(m.y - kGround, p == "Sleep" ? kMattress : 0.0f, 1e-3f) << c.member << " floats";
}

INSTANTIATE_TEST_SUITE_P(
    HouseholdLevels, NobodyFloats,
    ::testing::Values(Seat{"Level2", "BoySleeping", "KidBedBoy", 0.7f, 1.0f},
                      Seat{"Level2", "GirlSleeping", "KidBedGirl", 0.7f, 1.0f},
                      Seat{"Level6", "KidSitting1", "ChairNW", 0.2f, 0.2f},
                      Seat{"Level6", "KidSitting2", "ChairNE", 0.2f, 0.2f},
                      Seat{"Level7", "KidOnSofa1", "Sofa", 0.9f, 0.4f},
                      Seat{"Level7", "KidOnSofa2", "Sofa", 0.9f, 0.4f},
                      Seat{"Level7", "HusbandSitting", "Armchair", 0.4f, 0.4f},
                      Seat{"Level7", "HusbandSleeping", "ParentsBed", 0.7f, 1.0f},
                      Seat{"Level7", "BoyAsleep", "KidBedBoy", 0.7f, 1.0f},
                      Seat{"Level7", "GirlAsleep", "KidBedGirl", 0.7f, 1.0f},
                      Seat{"Level8", "HusbandSitting", "HusbandsChair", 0.4f, 0.4f},
                      Seat{"Level9", "HusbandSitting", "HusbandsChair", 0.4f, 0.4f}));

}  // namespace
