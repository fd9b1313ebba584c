/*
 * Feeds small documents to the pugixml service and checks what comes back. A good text becomes a
 * document whose nodes are found by path and read by name; a bad one becomes an error value with a
 * single readable message. The fixture captures the log throughout, because parse leaves logging
 * to its caller while a malformed path in select is logged by the service itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/pugixml/PugiXmlService.h"
#include "engine/core/Log.h"

namespace {

using engine::XmlNode;

// The second count sits deeper so that a rooted path and a // search give different answers. The
// id "02" shows attributes stay text, and the second game has no thumbURL and mixes an entity with
// CDATA.
const char* kFeed = R"(<?xml version="1.0" encoding="UTF-8"?>
<games>
  <count id="3"/>
  <game id="1"><promoText>Race the bus</promoText><thumbURL>http://h/1.png</thumbURL><Link>https://store/1</Link></game>
  <game id="02"><promoText>Tom &amp; <![CDATA[Jerry <3>]]></promoText><Link>https://store/2</Link></game>
  <extra><count id="9"/></extra>
</games>)";

// Depth counts elements, root included: nested(2) is "<a><a></a></a>".
std::string nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<a>";
  for (int i = 0; i < depth; ++i) s += "</a>";
  return s;
}

// Flattens nodes to "name#id", with "-" for a missing id, so order and identity compare in one go.
std::vector<std::string> names(const std::vector<XmlNode>& nodes) {
  std::vector<std::string> out;
  for (const auto& n : nodes) out.push_back(n.name() + "#" + n.attribute("id").value_or("-"));
  return out;
}

class XmlServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStdout(false); }
  void TearDown() override { engine::setLogToStdout(true); }

  /// The parsed document, or null (with the fault reported) when the text is refused.
  std::shared_ptr<const engine::XmlDocument> parsed(std::string_view text,
                                                    std::string_view source) {
    // A refusal is reported here but does not end the test, since EXPECT lets the helper return
    // null. Callers that go on to use the document must assert on it first.
    auto doc = xml_->parse(text, source);
    EXPECT_TRUE(doc) << doc.error().message;
    return doc.value_or(nullptr);
  }

  std::unique_ptr<engine::XmlService> xml_ = engine::makePugiXmlService();
  engine::LogCapture log_;
};

TEST_F(XmlServiceTest, SelectsByPathInDocumentOrder) {
  auto doc = parsed(kFeed, "feed");
  ASSERT_TRUE(doc);
  EXPECT_EQ(names(doc->select("games/game")), (std::vector<std::string>{"game#1", "game#02"}));
  EXPECT_EQ(names(doc->select("/games/count")), (std::vector<std::string>{"count#3"}));
  EXPECT_EQ(names(doc->select("//count")), (std::vector<std::string>{"count#3", "count#9"}));
  // Relative to the root element, so "games" is not part of the path.
  EXPECT_EQ(names(doc->root().select("game")), (std::vector<std::string>{"game#1", "game#02"}));
  EXPECT_TRUE(doc->select("games/nothing").empty());
  // A readable path that matches nothing is an ordinary answer and logs nothing.
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(XmlServiceTest, ReadsAttributesChildrenAndInnerText) {
  auto doc = parsed(kFeed, "feed");
  ASSERT_TRUE(doc);
  const auto games = doc->select("games/game");
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].child("promoText").text(), "Race the bus");
  EXPECT_EQ(games[0].child("Link").text(), "https://store/1");
  EXPECT_FALSE(games[0].child("link").valid());  // names are case-sensitive
  EXPECT_FALSE(games[0].attribute("ID").has_value());
  EXPECT_EQ(games[1].child("promoText").text(), "Tom & Jerry <3>");
  EXPECT_FALSE(games[1].child("thumbURL"));
  EXPECT_EQ(games[1].child("thumbURL").text(), "");  // an empty node answers empty
  EXPECT_EQ(games[0].children().size(), 3u);
  EXPECT_EQ(doc->root().text().find("Race the bus") != std::string::npos, true);
}

TEST_F(XmlServiceTest, NodesKeepTheirDocumentAlive) {
  XmlNode link;
  {
    auto doc = parsed(kFeed, "feed");
    ASSERT_TRUE(doc);
    // The node is copied out of the block, and the last document pointer held by the test goes
    // away before the text is read.
    link = doc->select("games/game/Link").front();
  }
  EXPECT_EQ(link.text(), "https://store/1");
}

TEST_F(XmlServiceTest, AnUnreadablePathSelectsNothingWithOneLine) {
  auto doc = parsed(kFeed, "feed");
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->select("games/[").empty());
  EXPECT_EQ(log_.count("xml: cannot read path 'games/['"), 1);
}

TEST_F(XmlServiceTest, EntitiesOfADoctypeAreNeverExpanded) {
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
  // Every level repeats the one before ten times, so lol9 fully expanded would be 10^9 copies of
  // "lol", about 3 GB of text.
  for (int i = 2; i <= 9; ++i) {
    const std::string prev = "&lol" + std::to_string(i - 1) + ";";
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += prev;
    laughs += "\">\n";
  }
  laughs += "]>\n<lolz>&lol9;</lolz>";
  auto doc = parsed(laughs, "laughs");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->root().text(), "&lol9;");  // left as written: no DTD processing
}

TEST_F(XmlServiceTest, DepthLimitIsInclusive) {
  EXPECT_TRUE(parsed(nested(64), "deep"));
  EXPECT_FALSE(xml_->parse(nested(65), "deeper"));
}

TEST_F(XmlServiceTest, ErrorNamesTheLineAndColumn) {
  auto doc = xml_->parse("<games>\n  <game></games>", "feed");
  ASSERT_FALSE(doc);
  EXPECT_EQ(doc.error().message,
            "xml: feed: not well-formed at offset 18 (line 2, column 11): Start-end tags mismatch");
  EXPECT_TRUE(log_.lines().empty()) << "the caller logs the line";
}

struct BadText {
  const char* name;
  std::string text;
  std::string errorStart;
};

// GoogleTest finds this by argument lookup and prints the short name instead of the whole text,
// which runs to a megabyte in one case.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class XmlRefusalTest : public XmlServiceTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(XmlRefusalTest, RefusesWithOneReadableLine) {
  auto doc = xml_->parse(GetParam().text, "http://promo/feed.xml");
  ASSERT_FALSE(doc);
  const std::string& error = doc.error().message;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(error.rfind("xml: http://promo/feed.xml: " + GetParam().errorStart, 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  EXPECT_TRUE(log_.lines().empty());
}

// OverSize holds 2^20 letters plus 7 characters of tags, so it is 1048583 bytes against a limit of
// 1048576. The HTML page fails because its meta and br tags are left open. The case names become
// part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlRefusalTest,
    ::testing::Values(
        BadText{"Unclosed", "<games><game id=\"1\"></games>", "not well-formed at offset"},
        BadText{"BadAttribute", "<games><count id=3/></games>", "not well-formed at offset"},
        BadText{"HtmlErrorPage",
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>502</title></head>"
                "<body><h1>Bad Gateway</h1><br></body></html>",
                "not well-formed at offset"},
        BadText{"PlainText", "Service Unavailable", "not well-formed at offset"},
        BadText{"Empty", "", "not well-formed at offset 0"},
        BadText{"TwoRoots", "<games/><games/>", "not well-formed: more than one root element"},
        BadText{"DeepNesting", nested(10000), "nested deeper than 64 elements"},
        BadText{"OverSize", "<a>" + std::string(1u << 20, 'x') + "</a>",
                "too large (over 1048576 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
