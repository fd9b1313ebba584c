// Reading the data files' JSON into Values: what the reading adds to the parser's own
// checks, and what it keeps of the text.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/SceneData.h"

using namespace engine;

namespace {

TEST(JsonTest, MembersKeepTheirOrderAndRepeatedKeysAreAllKept) {
  Value v;
  std::string err;
  ASSERT_TRUE(parseJson(R"({"b": 1, "a": [true, null, "x"], "b": 2.5})", v, err)) << err;
  ASSERT_EQ(v.o.size(), 3u);
  EXPECT_EQ(v.o[0].first, "b");
  EXPECT_EQ(v.o[1].first, "a");
  EXPECT_EQ(v.o[2].second.n, 2.5);
  EXPECT_EQ(v.get("b")->n, 1.0);
  ASSERT_EQ(v.get("a")->a.size(), 3u);
  EXPECT_EQ(v.get("a")->a[2].s, "x");
}

TEST(JsonTest, AFaultSaysWhatAndWhereAndLeavesNoHalfValue) {
  const struct {
    std::string text, error;
  } cases[] = {
      {"{\n  \"a\": x\n}", "at line 2, column 8"},
      {"[1,\n    2,\n]", "at line 3, column 1"},
      {"{\"a\": 1e999}", "number overflow"},
      {std::string(128, '[') + std::string(128, ']'), ""},
      {std::string(129, '[') + std::string(129, ']'), "nesting deeper than 128"},
      // The parser would take a zero byte for the end and drop the rest without a word.
      {std::string("[1]\0 [2]", 8), "a zero byte at offset 3"},
  };
  for (const auto& c : cases) {
    Value v;
    std::string err;
    const bool ok = parseJson(c.text, v, err);
    EXPECT_EQ(ok, c.error.empty()) << err;
    if (ok) continue;
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_TRUE(v.isNull());
  }
}

}  // namespace
