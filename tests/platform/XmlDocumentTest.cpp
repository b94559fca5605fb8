/*
 * Tests the XML wrapper on one shared sample document and on small inline ones. The fixture parses
 * the sample before each of its tests, which then walk it through node handles by search, by child
 * and sibling steps, and by text. Nodes that are not found come back as empty handles that test
 * false and answer with empty values, so lookups can be chained. The parse tests check the error
 * text and that a failure leaves no content behind.
 */
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorun {
namespace {

// L1A appears twice at different depths, and the comment, indentation, entity and CDATA section
// exercise what lookups must skip or decode. The XML declaration has to be the very first
// characters, so the text starts right after the opening parenthesis.
constexpr const char* kLevels = R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <!-- levels are looked up by name wherever they sit -->
  <Group>
    <L1A>
      <Race>
        <Type>  Peloton  </Type>
        <Cyclists>8</Cyclists>
        <ActiveZone>1!3</ActiveZone>
      </Race>
      <Texts>
        <EN1>Tom &amp; Jerry's <![CDATA[<ride>]]></EN1>
        <ZH1>第一阶段</ZH1>
        <Blank> </Blank>
      </Texts>
    </L1A>
  </Group>
  <L1A><Type>Second copy</Type></L1A>
  <L2A id="two"><Type>Endless</Type></L2A>
</Root>
)";

std::vector<std::string> names(const std::vector<XmlNode>& nodes) {
    std::vector<std::string> out;
    for (const XmlNode& node : nodes) out.emplace_back(node.name());
    return out;
}

class XmlDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running on an empty document.
        ASSERT_TRUE(document.parse(kLevels, error)) << error;
    }
    XmlDocument document;
};

TEST_F(XmlDocumentTest, FindFirstSearchesTheWholeDocumentAndTakesTheFirstMatch) {
    const XmlNode level = document.findFirst("L1A");
    ASSERT_TRUE(level);
    // The nested L1A comes first in document order, although the other one sits closer to the
    // root. A level-by-level search would return "Second copy" instead.
    EXPECT_EQ(level.parent().name(), "Group");
    EXPECT_EQ(level.findFirst("Type").trimmedText(), "Peloton");
    // The search includes the root element itself, not just what lies below it.
    EXPECT_EQ(document.findFirst("Root"), document.root());
    EXPECT_FALSE(document.findFirst("L99A"));
}

TEST_F(XmlDocumentTest, FindAllReturnsMatchesInDocumentOrder) {
    const auto types = document.findAll("Type");
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].trimmedText(), "Peloton");
    EXPECT_EQ(types[1].text(), "Second copy");
    EXPECT_EQ(types[2].text(), "Endless");
    EXPECT_TRUE(document.findAll("Nothing").empty());
}

TEST_F(XmlDocumentTest, ChildrenAreElementsOnlyInOrder) {
    const XmlNode level = document.findFirst("L1A");
    EXPECT_EQ(names(level.children()), (std::vector<std::string>{"Race", "Texts"}));
    // The comment is not listed, and the nested L1A counts as a child of Group rather than of
    // Root.
    EXPECT_EQ(names(document.root().children()), (std::vector<std::string>{"Group", "L1A", "L2A"}));

    std::vector<std::string> walked;
    // nextSibling returns an empty node after the last element, which ends the loop.
    for (XmlNode c = level.child("Race").firstChild(); c; c = c.nextSibling()) {
        walked.emplace_back(c.name());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"Type", "Cyclists", "ActiveZone"}));
}

TEST_F(XmlDocumentTest, TextIsTheWholeContentUnchanged) {
    const XmlNode race = document.findFirst("Race");
    const XmlNode texts = document.findFirst("Texts");
    struct Case {
        XmlNode node;
        const char* child;
        std::string expected;
    };
    // EN1 joins plain text, a decoded entity and a CDATA section into one string. Blank keeps its
    // single space, while a missing child gives an empty string.
    const Case cases[] = {
        {race, "Type", "  Peloton  "}, {race, "Cyclists", "8"},
        {race, "ActiveZone", "1!3"},   {texts, "EN1", "Tom & Jerry's <ride>"},
        {texts, "ZH1", "第一阶段"},    {texts, "Blank", " "},
        {texts, "Missing", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.node.childText(c.child), c.expected) << c.child;
    EXPECT_EQ(document.findFirst("L2A").attribute("id"), "two");
    EXPECT_EQ(document.findFirst("L2A").attribute("none"), "");
}

TEST_F(XmlDocumentTest, TextOfAnElementWithChildrenJoinsTheirText) {
    std::string error;
    XmlDocument mixed;
    ASSERT_TRUE(mixed.parse("<a> one <b>two</b><c><d>three</d></c> </a>", error)) << error;
    // Pieces are joined in document order with nothing put between them: " one ", "two", "three"
    // and the last " ". Trimming touches the two ends and leaves the inner space.
    EXPECT_EQ(mixed.root().text(), " one twothree ");
    EXPECT_EQ(mixed.root().trimmedText(), "one twothree");
}

TEST(XmlDocumentParseTest, MalformedInputReportsWhereAndWhy) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"<a>\n  <b>\n</a>", "line 3"},
        {"<a><b></b>", "line 1"},
        {"", "No document element"},
        {"<a attr=novalue/>", "attribute"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        std::string error;
        EXPECT_FALSE(document.parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
        EXPECT_FALSE(document.root());
    }
}

TEST(XmlDocumentParseTest, AFailedParseLeavesAnEmptyDocument) {
    XmlDocument document;
    std::string error;
    ASSERT_TRUE(document.parse("<a><b/></a>", error));
    // Both inputs contain a b element, so finding none shows that neither the earlier document nor
    // the half-read one is kept.
    EXPECT_FALSE(document.parse("<a><b></a>", error));
    EXPECT_FALSE(document.findFirst("b"));
}

TEST(XmlNodeTest, EmptyNodeAnswersEverythingEmpty) {
    // A default-constructed node belongs to no document, so these calls must work without one.
    const XmlNode node;
    EXPECT_FALSE(node);
    EXPECT_EQ(node.name(), "");
    EXPECT_EQ(node.text(), "");
    EXPECT_EQ(node.childText("x"), "");
    EXPECT_TRUE(node.children().empty());
    EXPECT_FALSE(node.findFirst("x"));
    EXPECT_TRUE(node.findAll("x").empty());
    EXPECT_FALSE(node.parent());
}

}  // namespace
}  // namespace velorun
