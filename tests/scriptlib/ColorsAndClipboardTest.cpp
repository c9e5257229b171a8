// The colour functions and the Clipboard object as scripts use them.
#include "ScriptedClasses.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using ColorsAndClipboard = ScriptedClasses;

TEST_F(ColorsAndClipboard, ColoursConvertBetweenNamesNumbersAndChannels)
{
    const struct {
        const char16_t* expression;
        const char16_t* expected;
    } cases[] = {
        {u"ColorToString(clRed)", u"clRed"},
        {u"ColorToString($00102030)", u"$00102030"},
        {u"IntToStr(StringToColor('CLBLUE') - clBlue)", u"0"},
        {u"IntToStr(StringToColor('$000080FF'))", u"33023"},
        {u"IntToStr(StringToColor('-16777201') - clBtnFace)", u"0"},
        // $001E140A is red 10, green 20, blue 30.
        {u"IntToStr(GetRValue($001E140A)) + ' ' + IntToStr(GetGValue($001E140A)) + ' ' + IntToStr(GetBValue($001E140A))",
         u"10 20 30"},
        {u"IntToStr(ColorToRGB(clLime))", u"65280"},
    };
    run(u"begin\nend.");
    for (const auto& c : cases)
        EXPECT_EQ(text(c.expression), c.expected) << pascal::toUtf8(c.expression);
    // A system colour resolves to the palette's colour: no sign bit left.
    EXPECT_GE(number(u"ColorToRGB(clBtnFace)"), 0);
    const std::string wrong = failure(u"var C: Integer;\nbegin\n  C := StringToColor('clNoSuchColour');\nend.");
    EXPECT_NE(wrong.find("'clNoSuchColour' is not a valid colour"), std::string::npos) << wrong;
}

TEST_F(ColorsAndClipboard, ClipboardCarriesText)
{
    QGuiApplication::clipboard()->clear();
    run(u"var Had, Has: Boolean;\nbegin\n  Had := Clipboard.HasFormat(CF_TEXT);\n"
        u"  Clipboard.AsText := 'copied line';\n  Has := Clipboard.HasFormat(CF_TEXT);\nend.");
    EXPECT_FALSE(holds(u"Had"));
    EXPECT_TRUE(holds(u"Has and not Clipboard.HasFormat(CF_BITMAP)"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied line");
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    EXPECT_EQ(text(u"Clipboard.AsText"), u"from elsewhere");
}

} // namespace
