// The SettingsStore contract, run against every backend: the SQLite store and the
// in-memory store must behave the same to their callers.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/backends/null/MemorySettingsStore.h"
#include "engine/backends/sqlite/SqliteSettingsStore.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsStore;

// Runs one set of typed tests on two backends, seeing them only through the SettingsStore
// interface. GoogleTest builds a new fixture for each test, and its backend member makes the
// store, so keys do not carry over between tests. The tests read values back both before and after
// endFrame or flush, so pending and committed writes have to look the same to a caller.
struct MemoryBackend {
  std::unique_ptr<SettingsStore> make() { return std::make_unique<engine::MemorySettingsStore>(); }
};

struct SqliteBackend {
  fdtest::TempDir dir;
  std::unique_ptr<SettingsStore> make() { return engine::openSqliteSettings(dir / "settings.db"); }
};

template <typename Backend>
class SettingsStoreContract : public ::testing::Test {
 protected:
  // The order of these members matters. The initializer of store calls backend.make(), and
  // destruction runs in reverse, so the store is closed before the TempDir that holds its file is
  // destroyed.
  Backend backend;
  std::unique_ptr<SettingsStore> store = backend.make();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(SettingsStoreContract, Backends);

TYPED_TEST(SettingsStoreContract, MissingKeyGivesTheDefaultOrZero) {
  // The fixture is a dependent base class in a typed test, so its members are found only through
  // this->.
  SettingsStore& s = *this->store;
  EXPECT_EQ(s.getInt("Cash", 7), 7);
  EXPECT_EQ(s.getInt("Cash"), 0);
  EXPECT_FALSE(s.hasKey("Cash"));
  EXPECT_TRUE(s.list().empty());
}

TYPED_TEST(SettingsStoreContract, WriteIsVisibleAtOnce) {
  SettingsStore& s = *this->store;
  s.setInt("Cash", 200);
  EXPECT_TRUE(s.hasKey("Cash"));
  EXPECT_EQ(s.getInt("Cash", 7), 200);
  EXPECT_EQ(s.getInt("Cash"), 200);
  s.setInt("Cash", 0);  // a stored zero is still a key
  EXPECT_TRUE(s.hasKey("Cash"));
  EXPECT_EQ(s.getInt("Cash", 7), 0);
}

TYPED_TEST(SettingsStoreContract, HoldsTheWholeInt32Range) {
  SettingsStore& s = *this->store;
  s.setInt("min", std::numeric_limits<int32_t>::min());
  s.setInt("max", std::numeric_limits<int32_t>::max());
  s.setInt("neg", -1);
  s.endFrame();
  EXPECT_EQ(s.getInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(s.getInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s.getInt("neg"), -1);
}

TYPED_TEST(SettingsStoreContract, ListIsSortedByKey) {
  SettingsStore& s = *this->store;
  s.setInt("b", 2);
  s.setInt("Level10", 1);
  s.setInt("a", 1);
  s.setInt("Level2", 1);
  s.endFrame();
  // The order is by character code, not by number or alphabet: "Level10" precedes "Level2" because
  // '1' is less than '2', and capitals come before small letters.
  std::vector<std::pair<std::string, int32_t>> want{
      {"Level10", 1}, {"Level2", 1}, {"a", 1}, {"b", 2}};
  EXPECT_EQ(s.list(), want);
}

TYPED_TEST(SettingsStoreContract, DeleteAllRemovesCommittedAndPendingKeys) {
  SettingsStore& s = *this->store;
  // One key has been through endFrame and the other has not, so deleteAll must clear both the
  // stored rows and the writes still waiting.
  s.setInt("committed", 1);
  s.endFrame();
  s.setInt("pending", 2);
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("committed"));
  EXPECT_FALSE(s.hasKey("pending"));
  EXPECT_TRUE(s.list().empty());
  s.setInt("after", 3);
  s.flush();
  EXPECT_EQ(s.list(), (std::vector<std::pair<std::string, int32_t>>{{"after", 3}}));
}

TYPED_TEST(SettingsStoreContract, KeysAreDataNotSql) {
  SettingsStore& s = *this->store;
  // Pasted into an SQL string, this key would end the literal and drop the table.
  const std::string nasty = "x'); DROP TABLE settings; --";
  s.setInt(nasty, 5);
  s.setInt("quote\"d", 6);
  s.setInt("", 7);
  s.flush();
  EXPECT_EQ(s.getInt(nasty), 5);
  EXPECT_EQ(s.getInt("quote\"d"), 6);
  EXPECT_EQ(s.getInt(""), 7);
  EXPECT_EQ(s.list().size(), 3u);
}

TYPED_TEST(SettingsStoreContract, FramesWithoutWritesAndFlushesOfNothingAreHarmless) {
  SettingsStore& s = *this->store;
  for (int i = 0; i < 3; ++i) s.endFrame();
  s.flush();
  s.setInt("k", 1);
  s.endFrame();
  s.endFrame();
  s.flush();
  EXPECT_EQ(s.getInt("k"), 1);
}

}  // namespace
