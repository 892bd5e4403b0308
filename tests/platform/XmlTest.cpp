// The XML reader: the root's direct children only, and nothing a document declares is read
// or expanded.
#include "platform/Xml.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Turns the reader's result into plain pairs that compare with ==. No value means that the text
// was no document, which stays distinct from a document whose root has no children.
std::optional<Pairs> read(const std::string& text) {
    auto children = platform::readRootChildren(text);
    if (!children) return std::nullopt;
    Pairs out;
    for (const auto& c : *children) out.emplace_back(c.name, c.text);
    return out;
}

// Text is kept as written, blanks included, so " 3 " is not trimmed. An element's own text is
// joined across its children and theirs is dropped: "x<d>y</d>z" gives "xz".
TEST(XmlTest, TheRootsChildrenWithTheirTexts) {
    struct Case {
        const char* what;
        std::string text;
        Pairs want;
    } cases[] = {
        {"plain",
         "<data><version>4</version><wallAdSelect>1</wallAdSelect></data>",
         {{"version", "4"}, {"wallAdSelect", "1"}}},
        {"any root name, a declaration",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <version> 3 </version>\n</r>",
         {{"version", " 3 "}}},
        {"both in order", "<r><a>1</a><a>2</a></r>", {{"a", "1"}, {"a", "2"}}},
        {"empty and attributes",
         "<r><a/><b x=\"9\"></b><c x=\"9\">t</c></r>",
         {{"a", ""}, {"b", ""}, {"c", "t"}}},
        {"deeper levels are not children",
         "<r><a><b>deep</b></a><c>x<d>y</d>z</c></r>",
         {{"a", ""}, {"c", "xz"}}},
        {"CDATA and escapes",
         "<r><s><![CDATA[{\"a\":[1,2]}<>]]></s><t>&lt;&amp;&#x41;</t></r>",
         {{"s", "{\"a\":[1,2]}<>"}, {"t", "<&A"}}},
        {"Japanese", "<r><n>日本語</n></r>", {{"n", "日本語"}}},
        {"comments and instructions are not elements", "<r><!-- c --><?p x?><a>1</a></r>", {{"a", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = read(c.text);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.want);
    }
}

TEST(XmlTest, DeclaredEntitiesAreNeitherReadNorExpanded) {
    // An outside file, and the exponential "laughs": neither is read or grows.
    const std::string external = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><a>&x;</a></r>";
    std::string laughs = "<!DOCTYPE r [<!ENTITY l0 \"ha\">";
    // Each entity names the one before it twice, so the size doubles at every step: l0 is 2 bytes,
    // l1 is 4 and l9 would be 1024 if expanded.
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + std::to_string(i) + " \"" + std::string() + "&l" + std::to_string(i - 1) +
                  ";&l" + std::to_string(i - 1) + ";\">";
    laughs += "]><r><a>&l9;</a></r>";
    for (const auto& text : {external, laughs}) {
        auto got = read(text);
        // A declaration alone is no reason to reject the document: it must still be read, with its
        // one child.
        ASSERT_TRUE(got) << text;
        ASSERT_EQ(got->size(), 1u);
        // The bound admits an empty text as well as the bare reference, "&x;" at 3 bytes or "&l9;"
        // at 4, but not the 1024 bytes of the expansion.
        EXPECT_LT(got->front().second.size(), 8u) << got->front().second;
        EXPECT_EQ(got->front().second.find("root:"), std::string::npos);
    }
}

TEST(XmlTest, WhatIsNoDocumentReadsAsNone) {
    // The text with a NUL is built with its length, 8. Without it the string would end at the NUL
    // as "<r>" and fail merely for being unclosed.
    const std::vector<std::string> texts = {"",
                                            "   ",
                                            "version=4",
                                            "<r><a>1</a>",
                                            "<r></s>",
                                            "<a/><b/>",
                                            "<html><body>Not Found</body>",
                                            std::string("<r>\0</r>", 8),
                                            "<r/><![CDATA[x]]>"};
    for (const auto& text : texts) EXPECT_FALSE(read(text)) << text;
}

} // namespace
