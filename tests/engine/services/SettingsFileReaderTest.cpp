// The reader of settings files: what a good file gives, and the one line of each bad one.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SettingsFileReader.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsFileReader;

// Every kind of value the reader knows, read from one file.
struct Values {
  // The starting values here are recognisable, so a test can tell a field left alone from one that
  // was overwritten.
  std::string name = "keep";
  // Stays empty when the key is missing, which keeps "not given" apart from false.
  std::optional<bool> on;
  double rate = 0.5;
  int count = 3;
  std::uint32_t seed = 1;
  std::vector<std::string> words{"keep"};
  std::map<std::string, std::string> links;
  std::string nested = "keep";
  std::vector<std::string> itemNames;
};

// The single reads return no status. A fault is kept by the reader, also when it arises in a
// nested object or list item, and only finish() hands it over, so that call must come after the
// last read and check.
engine::Result<Values> readValues(const std::filesystem::path& file) {
  auto r = SettingsFileReader::open(file);
  if (!r) return engine::fail(r.error().message);
  Values v;
  r->text("name", v.name);
  r->flag("on", v.on);
  r->number("rate", v.rate);
  r->integer("count", v.count);
  r->integer("seed", v.seed);
  r->texts("words", v.words);
  r->textMap("links", v.links);
  // A missing "inner" still gives a usable reader, whose reads leave the caller's value as it was.
  r->object("inner").text("nested", v.nested);
  if (auto items = r->objects("items")) {
    for (SettingsFileReader& item : *items) {
      std::string n;
      // A missing key is no fault for text(), so a mandatory one has to be demanded separately.
      item.require(item.has("n"), "each item needs an \"n\"");
      item.text("n", n);
      v.itemNames.push_back(n);
    }
  }
  // The integer read accepts the full signed range, so -1 gets past it and is stopped here. A
  // missing count keeps 3 and passes.
  r->require(v.count >= 0, "\"count\" must not be negative");
  if (auto done = r->finish(); !done) return engine::fail(done.error().message);
  return v;
}

TEST(SettingsFileReader, ReadsEveryKindAndMissingKeysKeepTheCallersValues) {
  fdtest::TempDir dir;
  // Also covers the edges: a whole number is accepted for the floating-point rate, the seed is the
  // largest 32-bit unsigned value, and the key "other", which readValues never asks for, does no
  // harm.
  fdtest::writeBytes(dir / "full.json",
                     R"({"name": "n", "on": true, "rate": 1, "count": 0, "seed": 4294967295,
      "words": ["a", "b"], "links": {"store": "s"}, "inner": {"nested": "x"}, "items": [{"n": "i0"}, {"n": "i1"}],
      "other": [1, 2]})");
  auto full = readValues(dir / "full.json");
  ASSERT_TRUE(full) << full.error().message;
  EXPECT_EQ(full->name, "n");
  // Fails for an empty optional as well as for false.
  EXPECT_EQ(full->on, true);
  EXPECT_EQ(full->rate, 1.0);
  EXPECT_EQ(full->count, 0);
  EXPECT_EQ(full->seed, 4294967295u);
  EXPECT_EQ(full->words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(full->links, (std::map<std::string, std::string>{{"store", "s"}}));
  EXPECT_EQ(full->nested, "x");
  EXPECT_EQ(full->itemNames, (std::vector<std::string>{"i0", "i1"}));

  // An object without keys is a valid file, unlike the empty text among the bad files below.
  fdtest::writeBytes(dir / "empty.json", "{}");
  auto empty = readValues(dir / "empty.json");
  ASSERT_TRUE(empty) << empty.error().message;
  EXPECT_EQ(empty->name, "keep");
  EXPECT_FALSE(empty->on.has_value());
  EXPECT_EQ(empty->count, 3);
  EXPECT_EQ(empty->words, std::vector<std::string>{"keep"});
  EXPECT_EQ(empty->nested, "keep");
}

struct BadFile {
  const char* text;  // nullptr: no file at all
  // The whole text expected after the file's path and a colon, not just a part of it.
  std::string fault;
};

TEST(SettingsFileReader, ABadFileFailsWithOneLineNamingTheFileAndTheFirstFault) {
  // Syntax and top-level faults come from open(), the others from finish(). Numbers are tried
  // beyond both types: 3000000000 is above the int limit of 2147483647, and 18446744073709551615
  // fills 64 unsigned bits, so it must not wrap into range. Nested faults carry their path, such
  // as "items[1].n", counted from 0. The last case has two faults, and the one in "name", which is
  // read first, is reported.
  const BadFile cases[] = {
      {nullptr, "cannot be read"},
      {"{ \"name\": ", "not valid JSON"},
      {"", "not valid JSON"},
      {"[1, 2]", "the file must hold one JSON object"},
      {"\"text\"", "the file must hold one JSON object"},
      {R"({"name": 5})", "\"name\" must be a text"},
      {R"({"on": "yes"})", "\"on\" must be true or false"},
      {R"({"rate": "fast"})", "\"rate\" must be a number"},
      {R"({"count": 1.5})", "\"count\" must be a whole number from -2147483648 to 2147483647"},
      {R"({"count": 3000000000})",
       "\"count\" must be a whole number from -2147483648 to 2147483647"},
      {R"({"seed": -1})", "\"seed\" must be a whole number from 0 to 4294967295"},
      {R"({"seed": 18446744073709551615})", "\"seed\" must be a whole number from 0 to 4294967295"},
      {R"({"words": "a"})", "\"words\" must be a list of texts"},
      {R"({"words": ["a", 1]})", "\"words\" must be a list of texts"},
      {R"({"links": {"store": 1}})", "\"links\" must be an object of texts"},
      {R"({"links": []})", "\"links\" must be an object of texts"},
      {R"({"inner": 1})", "\"inner\" must be an object"},
      {R"({"inner": {"nested": false}})", "\"inner.nested\" must be a text"},
      {R"({"items": {}})", "\"items\" must be a list of objects"},
      {R"({"items": [{"n": "a"}, 2]})", "\"items\" must be a list of objects"},
      {R"({"items": [{"n": "a"}, {"n": 2}]})", "\"items[1].n\" must be a text"},
      {R"({"items": [{}]})", "each item needs an \"n\""},
      {R"({"count": -1})", "\"count\" must not be negative"},
      {R"({"name": 1, "rate": "x"})", "\"name\" must be a text"},
  };
  fdtest::TempDir dir;
  const auto file = dir / "settings.json";
  for (const BadFile& c : cases) {
    // The path is reused, so the previous case's file must go, or the case without a file would
    // read it. Removing a file that isn't there is no error.
    std::filesystem::remove(file);
    if (c.text) fdtest::writeBytes(file, c.text);
    auto v = readValues(file);
    ASSERT_FALSE(v) << (c.text ? c.text : "(missing)");
    // Comparing the full message also rules out a second fault or line after the first.
    EXPECT_EQ(v.error().message, file.string() + ": " + c.fault) << (c.text ? c.text : "(missing)");
  }
}

TEST(SettingsFileReader, AFileOverTheLimitAndADeviceThatNeverEndsAreRefused) {
  fdtest::TempDir dir;
  const auto big = dir / "big.json";
  // The text alone fills the limit and the JSON around it adds 12 bytes. The content is otherwise
  // valid, so only its size can be the reason for refusal.
  fdtest::writeBytes(big,
                     "{\"name\": \"" + std::string(SettingsFileReader::kMaxBytes, 'x') + "\"}");
  // The device yields zero bytes without end and has no useful file size, so the limit must hold
  // while reading.
  for (const std::filesystem::path& file : {big, std::filesystem::path("/dev/zero")}) {
    auto r = SettingsFileReader::open(file);
    ASSERT_FALSE(r) << file;
    EXPECT_EQ(r.error().message, file.string() + ": too large (over 1048576 bytes)");
  }
}

}  // namespace
