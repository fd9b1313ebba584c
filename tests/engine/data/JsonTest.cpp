// The data files' JSON reader, read against the JSON library's parser: every data file the
// game ships, and a table of texts at the edges of the grammar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/SceneData.h"
#include "support/JsonReference.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string show(const std::string& text) {
  std::string s;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      s += b;
    }
  }
  return s;
}

TEST(JsonTest, EveryShippedDataFileReadsAsTheLibraryReadsIt) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(FD_SOURCE_DIR) / "assets")) {
    if (e.path().extension() != ".json") continue;
    std::string text, err;
    ASSERT_TRUE(readFile(e.path(), text));
    Value mine, theirs;
    ASSERT_TRUE(parseJson(text, mine, err)) << e.path() << ": " << err;
    ASSERT_TRUE(fdtest::JsonReference::read(text, theirs)) << e.path();
    EXPECT_TRUE(fdtest::sameValue(mine, theirs)) << e.path();
    ++files;
  }
  EXPECT_GT(files, 20);
}

TEST(JsonTest, TextAtTheEdgesOfTheGrammarIsReadOrRefusedAsTheLibraryDoes) {
  const std::vector<std::string> texts = {
      // values and layout
      "null", " true ", "false", "\xEF\xBB\xBF{}", "[]", "{}", "\t[ 1 ,\r\n 2 ]\n",
      R"({"a": 1, "a": 2, "b": {"c": [[], {}]}})",
      // numbers
      "0", "-0", "-0.0", "0.0", "1.5e3", "1E-3", "2e+2", "-12.75", "0.1", "1e308", "1e-400",
      "4.9e-324", "2.2250738585072014e-308", "9007199254740993", "18446744073709551615",
      "18446744073709551616", "-9223372036854775809", "123456789012345678901234567890", "1e400",
      "-1e400", "01", "1.", ".5", "+1", "1e", "1e+", "-", "--1", "0x10", "1.5.2", "NaN", "Infinity",
      // strings
      R"("")", R"("plain")", R"("\" \\ \/ \b \f \n \r \t")", R"("\u0041\u00e9\u20AC")",
      R"("\u0000")", R"("\uD83D\uDE00")", R"("\uDE00")", R"("\uD83D")", R"("\uD83Dx")",
      R"("\uD83D\u0041")", R"("\u12G4")", R"("\u12")", R"("\x")", "\"tab\there\"",
      "\"line\nbreak\"", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", "\"\xC0\x80\"",
      "\"\xC2\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\"",
      "\"\x80\"", "\"\xEF\xBF\xBF\"", "\"unterminated",
      // structure
      "", "   ", "[1,]", "{\"a\":1,}", "[1 2]", "{\"a\" 1}", "{a:1}", "{\"a\":}", "[", "{", "]",
      "[1]x", "[1] [2]", "tru", "nul", "falsey", "// c\n1", "/* c */ 1", "'a'",
      std::string(128, '[') + std::string(128, ']'), std::string(129, '[') + std::string(129, ']')};
  for (const std::string& text : texts) {
    Value mine, theirs;
    std::string err;
    const bool ok = parseJson(text, mine, err);
    const bool ref = fdtest::JsonReference::read(text, theirs);
    EXPECT_EQ(ok, ref) << show(text) << ": " << err;
    if (ok && ref) {
      EXPECT_TRUE(fdtest::sameValue(mine, theirs)) << show(text);
    }
    if (!ok) {
      EXPECT_FALSE(err.empty()) << show(text);
      EXPECT_TRUE(mine.isNull()) << show(text);
    }
  }
}

TEST(JsonTest, AFaultNamesWhatWasWrongAndWhere) {
  const struct {
    std::string text, error;
  } cases[] = {
      {"{\n  \"a\": x\n}", "expected a value at line 2, column 8"},
      {"[1,\n 2,\n]", "expected a value at line 3, column 1"},
      {"{\"a\": 1e999}", "a number too large at line 1, column 7"},
      {"\"abc", "a string without its closing quote at line 1, column 5"},
      {std::string(129, '['), "nesting deeper than 128 at line 1, column 129"},
      // The library stops at a zero byte; a data file with one is damaged, and refused.
      {std::string("[1]\0 [2]", 8), "text after the value at line 1, column 4"},
  };
  for (const auto& c : cases) {
    Value v;
    std::string err;
    EXPECT_FALSE(parseJson(c.text, v, err));
    EXPECT_EQ(err, c.error) << show(c.text);
  }
}

}  // namespace
