// The bike and rider bought in the menus appear on the bike: HideMesh over a model's
// parts ("steer" keeps its own renderer, "cycleHandle" always hidden), the one-based
// currentBike and currentPlayer against the zero-based arrays, and the rider handed to
// the bike camera.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/components/render/MeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/StandardWorld.h"
#include "game/state/GameConstant.h"
#include "game/vehicles/BikeCamera.h"
#include "game/vehicles/CycleWheelMovement.h"
#include "game/vehicles/VellExtensionMultiPlayerBike.h"

namespace game::test {
namespace {

class SelectionOnBikeTest : public ::testing::Test {
 protected:
  SelectionOnBikeTest() : world(std::make_unique<engine::World>(engine::standardWorldContext())) {
    GameConstant::resetForTests();
  }
  ~SelectionOnBikeTest() override { GameConstant::resetForTests(); }

  engine::Object* node(const std::string& name, engine::Object* parent, bool rendered = true,
                       bool enabled = true) {
    engine::Object* o = world->create(name, parent);
    if (rendered) o->addComponent<engine::MeshRenderer>()->setEnabled(enabled);
    return o;
  }
  /// A bike model: frame, seat; a "steer" (renderer off in the scene) holding the fork and
  /// a "cycleHandle"; a second "steer" with its renderer on, and one without a renderer.
  engine::Object* model(const std::string& name) {
    engine::Object* root = node(name, nullptr);
    node("frame", root);
    engine::Object* seat = node("seat", root);
    node("cycleHandle", seat);
    engine::Object* steer = node("steer", root, true, false);
    node("fork", steer);
    node("cycleHandle", steer);
    node("steer", root, true, true);
    engine::Object* bare = node("steer", root, false);
    node("bars", bare);
    return root;
  }
  /// "name:on" for every rendered node of the subtree, in hierarchy order.
  static std::string shown(const engine::Object* o) {
    std::string s;
    if (auto* r = o->get<engine::MeshRenderer>())
      s += o->name() + (r->enabled() ? ":on " : ":off ");
    for (const auto& c : o->children()) s += shown(c.get());
    return s;
  }

  std::unique_ptr<engine::World> world;
};

TEST_F(SelectionOnBikeTest, HideMeshFollowsTheModelButSteerKeepsItsOwnAndHandlesHide) {
  struct Case {
    bool show;
    const char* want;
  };
  for (Case c : {Case{true,
                      "b:on frame:on seat:on cycleHandle:off steer:off fork:on "
                      "cycleHandle:off steer:on bars:on "},
                 Case{false,
                      "b:off frame:off seat:off cycleHandle:off steer:off fork:off "
                      "cycleHandle:off steer:on bars:off "}}) {
    engine::Object* bike = model("b");
    auto* cwm = world->create("Rig")->addComponent<CycleWheelMovement>();
    cwm->HideMesh(bike, c.show);
    EXPECT_EQ(shown(bike), c.want) << "show " << c.show;
    cwm->HideMesh(bike, !c.show);
    cwm->HideMesh(bike, c.show);
    EXPECT_EQ(shown(bike), c.want) << "the same after hiding and showing again";
  }
}

struct ChoiceCase {
  const char* name;
  int number;  // what the menu stored, one-based
  int entry;   // the entry shown, zero-based
  bool logged;
};

class ChoiceTest : public SelectionOnBikeTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceTest, NumberNShowsEntryNMinusOneOfBikesAndRiders) {
  const ChoiceCase& c = GetParam();
  GameConstant::currentBike = c.number;
  GameConstant::currentPlayer = c.number;
  engine::LogCapture log;
  engine::Object* rig = world->create("Bike");
  auto* cwm = rig->addComponent<CycleWheelMovement>();
  auto* riders = rig->addComponent<VellExtensionMultiPlayerBike>();
  auto* cam = world->create("Camera")->addComponent<BikeCamera>();
  riders->bikeCameraScript = cam;
  for (int i = 0; i < 3; ++i) {
    cwm->bikes.push_back(model("bike" + std::to_string(i)));
    riders->players.push_back(world->create("rider" + std::to_string(i), rig));
  }
  world->frame(0.02f);  // start applies both selections
  for (int i = 0; i < 3; ++i) {
    const bool chosen = i == c.entry;
    EXPECT_EQ(cwm->bikes[i]->get<engine::MeshRenderer>()->enabled(), chosen) << "bike " << i;
    EXPECT_EQ(riders->players[i]->activeSelf(), chosen) << "rider " << i;
  }
  EXPECT_EQ(cam->BikerMan, riders->players[static_cast<std::size_t>(c.entry)]);
  EXPECT_EQ(log.count(std::to_string(c.number) + " is not between 1 and 3; using 1"),
            c.logged ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ChoiceTest,
                         ::testing::Values(ChoiceCase{"FirstAtLaunch", 1, 0, false},
                                           ChoiceCase{"Second", 2, 1, false},
                                           ChoiceCase{"Last", 3, 2, false},
                                           ChoiceCase{"Zero", 0, 0, true},
                                           ChoiceCase{"PastTheLast", 4, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
