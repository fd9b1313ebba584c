// A World calls its systems in one fixed order, whatever order they were made in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Each Probe writes its name into a shared log at beginFrame, so one frame of the World leaves the
// order in which its systems ran. The log is held by reference and must outlive the probes; the
// World is given plain pointers to them and is declared last in the test, so it goes first.
struct Probe : System {
  Probe(SystemOrder o, std::string name, std::vector<std::string>& log)
      : System(o), name(std::move(name)), log(log) {}
  void beginFrame() override { log.push_back(name); }
  std::string name;
  std::vector<std::string>& log;
};

TEST(SystemOrder, SystemsRunInTheirPlaceOfTheOrderThenInTheOrderAdded) {
  std::vector<std::string> log;
  Probe render(SystemOrder::Render, "render", log), ui(SystemOrder::Ui, "ui", log),
      physics(SystemOrder::Physics, "physics", log), other1(SystemOrder::Other, "other1", log),
      other2(SystemOrder::Other, "other2", log), ads(SystemOrder::AdNetwork, "ads", log);
  World w;
  for (Probe* p : {&other1, &render, &ui, &other2, &physics, &ads}) w.addSystem(p);
  w.frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"ads", "physics", "ui", "render", "other1", "other2"}));
  // All six are Probes, so the lookup by type gives the first in running order, not the first
  // added, other1.
  EXPECT_EQ(w.system<Probe>(), &ads);
  EXPECT_EQ(ui.world(), &w);
  w.removeSystem(&ui);
  EXPECT_EQ(ui.world(), nullptr);
  log.clear();
  w.frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"ads", "physics", "render", "other1", "other2"}));
}

}  // namespace
