#pragma once
// Installs a fresh in-memory settings store as engine::services().settings for one
// test, with a fresh Preferences instance and GameConstant at its initial values.

#include <gtest/gtest.h>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/services/Services.h"
#include "game/state/GameConstant.h"
#include "game/state/Preferences.h"

namespace fdtest {

class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() : previous_(engine::services().settings) {
    engine::services().settings = &store;
    game::Preferences::resetInstanceForTests();
    game::GameConstant::resetForTests();
  }
  ~StoreFixture() override {
    game::Preferences::resetInstanceForTests();
    engine::services().settings = previous_;
  }

  engine::MemorySettingsStore store;

 private:
  engine::SettingsStore* previous_;
};

}  // namespace fdtest
