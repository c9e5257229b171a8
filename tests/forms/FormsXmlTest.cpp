/*
 * Tests the reader that turns forms.xml into a tree of elements, and the attribute text
 * conversions. Forms are the direct children of main, and attributes keep file order. A root with
 * another name reads as success with no forms. Bad XML, bad UTF-8, excess nesting and a missing
 * file are all reported as error text naming the file, with no exception.
 */
#include "forms/Attributes.h"
#include "forms/FormsXml.h"

#include <gtest/gtest.h>

using namespace zentra::forms;

TEST(FormsXml, FormsAreTheChildrenOfMainInDocumentOrder)
{
    const auto result = parseFormsXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<main>
  <Form1 Caption="Main" Width="800"><TdbEdit Name="Edit1" Left="5"/><TdbPanel Name="P"><TdbLabel Name="L"/></TdbPanel></Form1>
  <Form2 Caption="Second &amp; last"/>
</main>)", "forms.xml");
    ASSERT_TRUE(result.ok) << result.errorText.toStdString();
    ASSERT_EQ(result.forms.size(), 2);
    const XmlElement& host = result.forms[0];
    EXPECT_EQ(host.name, "Form1");
    EXPECT_EQ(host.attribute("Width"), "800");
    // A missing attribute reads as empty text, so hasAttribute is what tells absent from empty.
    EXPECT_EQ(host.attribute("Missing"), "");
    EXPECT_FALSE(host.hasAttribute("Missing"));
    ASSERT_EQ(host.children.size(), 2);
    EXPECT_EQ(host.children[1].children[0].attribute("Name"), "L");
    // Entities are decoded, so &amp; arrives as &.
    EXPECT_EQ(result.forms[1].attribute("Caption"), "Second & last");
}

TEST(FormsXml, AttributesKeepFileOrder)
{
    const auto result = parseFormsXml("<main><F Z='1' A='2' M='3'/></main>", "forms.xml");
    ASSERT_TRUE(result.ok);
    const auto& attributes = result.forms[0].attributes;
    ASSERT_EQ(attributes.size(), 3);
    EXPECT_EQ(attributes[0].first, "Z");
    EXPECT_EQ(attributes[2].first, "M");
}

TEST(FormsXml, DocumentWithoutMainHoldsNoForms)
{
    // Only a root named main holds forms; any other root gives ok with an empty list.
    const auto result = parseFormsXml("<forms><Form1/></forms>", "forms.xml");
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.forms.isEmpty());
}

TEST(FormsXml, MalformedDocumentsGiveTheReaderError)
{
    // An unclosed element, empty input, no end tag, an unquoted value and plain text must each
    // fail with a position.
    for (const char* text : {"<main><Form1></main>", "", "<main>", "<main a=1/>", "not xml at all"}) {
        const auto result = parseFormsXml(text, "forms.xml");
        EXPECT_FALSE(result.ok) << text;
        EXPECT_TRUE(result.errorText.startsWith("forms.xml, line ")) << result.errorText.toStdString();
    }
}

// The position is that of the first byte that is not UTF-8, whatever follows.
TEST(FormsXml, InvalidUtf8IsReportedWhereItIs)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main>\n<F Caption=\"\xC3\xA9t\xC3\xA9 ok\"/>\n"
                      "<G Caption=\"ab\xFF\"/>\n";
    // Hundreds of filler lines after the bad byte show that the place reported is the byte itself,
    // not where reading stopped.
    for (int i = 0; i < 400; ++i)
        text += "<H" + QByteArray::number(i) + " Caption=\"filler filler filler\"/>\n";
    text += "</main>\n";
    const auto result = parseFormsXml(text, "forms.xml");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorText, "forms.xml, line 4, column 15: The text is not valid UTF-8");

    // A multi-byte sequence cut short by the closing quote. Its lead byte follows 18 characters,
    // which gives column 19.
    const QByteArray truncated = "<main><F Caption=\"\xE2\x82\"/></main>";
    EXPECT_EQ(parseFormsXml(truncated, "forms.xml").errorText, "forms.xml, line 1, column 19: The text is not valid UTF-8");
}

TEST(FormsXml, TooDeepNestingIsAnErrorNotACrash)
{
    QByteArray text = "<main><F>";
    // MaxElementDepth plus five panels are opened and never closed, yet the nesting error is the
    // one reported.
    for (int i = 0; i < MaxElementDepth + 5; ++i)
        text += "<TdbPanel>";
    const auto result = parseFormsXml(text, "forms.xml");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorText.contains("nested too deeply"));
}

TEST(FormsXml, MissingFileIsAnError)
{
    const auto result = readFormsXml("/nonexistent/forms.xml");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorText.contains("/nonexistent/forms.xml"));
}

TEST(Attributes, NumbersAndBooleansFallBack)
{
    struct Case { const char* text; int fallback; int number; };
    // The whole text must be an integer. Trailing units, decimals or values beyond int range give
    // the fallback.
    for (const Case& c : {Case{"12", 0, 12}, Case{"-7", 0, -7}, Case{"", 640, 640}, Case{"12px", 5, 5},
                          Case{"1.5", 3, 3}, Case{"99999999999", 1, 1}})
        EXPECT_EQ(textToInt(c.text, c.fallback), c.number) << c.text;

    struct BoolCase { const char* text; bool fallback; bool value; };
    // True and false are read in any case, 1 and -1 read true and 0 reads false. Anything else,
    // empty text included, gives the fallback.
    for (const BoolCase& c : {BoolCase{"True", false, true}, BoolCase{"TRUE", false, true},
                              BoolCase{"false", true, false}, BoolCase{"1", false, true},
                              BoolCase{"0", true, false}, BoolCase{"-1", false, true},
                              BoolCase{"", true, true}, BoolCase{"", false, false},
                              BoolCase{"yes", false, false}, BoolCase{"yes", true, true}})
        EXPECT_EQ(textToBool(c.text, c.fallback), c.value) << c.text;
}

TEST(Attributes, ExactTrueAndNotExactFalse)
{
    XmlElement element;
    element.attributes = {{"A", "True"}, {"B", "true"}, {"C", "False"}, {"D", "false"}};
    const Attributes attributes(element);
    // exactTrue wants exactly True; notExactFalse holds for anything but exactly False, a missing
    // attribute included.
    EXPECT_TRUE(attributes.exactTrue("A"));
    EXPECT_FALSE(attributes.exactTrue("B"));
    EXPECT_FALSE(attributes.notExactFalse("C"));
    EXPECT_TRUE(attributes.notExactFalse("D"));
    EXPECT_TRUE(attributes.notExactFalse("Absent"));
}
