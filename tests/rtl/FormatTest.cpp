#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

const FormatSettings english = FormatSettings::invariant();

std::string format(const char* pattern, std::initializer_list<FormatArg> args)
{
    return u8(Format(u16(pattern), args, english));
}

} // namespace

TEST(Format, IntegerSpecifiers)
{
    EXPECT_EQ(format("%d|%8d|%-4d|%.5d", {42, 42, 7, -12}), "42|      42|7   |-00012");
    EXPECT_EQ(format("%x %X %.4x %x", {255, 255, 255, -1}), "FF FF 00FF FFFFFFFF");
    EXPECT_EQ(format("%x", {0x1234567890LL}), "1234567890");
    EXPECT_EQ(format("%u %u", {-1, 5}), "4294967295 5");
    EXPECT_EQ(format("%d%%", {5}), "5%");
    EXPECT_EQ(format("%p", {FormatArg::pointer(0xBEEF)}), "0000BEEF");
}

TEST(Format, FloatSpecifiers)
{
    EXPECT_EQ(format("%e", {1.0}), "1.00000000000000E+000");
    EXPECT_EQ(format("%.3e|%e", {1234.5678, -1234.5678}), "1.23E+003|-1.23456780000000E+003");
    EXPECT_EQ(format("%g|%g|%g|%.3g", {1e20, 0.5, 1e-5, 1234.5678}), "1E20|0.5|0.00001|1.23E3");
    EXPECT_EQ(format("%f|%.0f|%.0f|%.1f", {1.0 / 3, 2.5, 3.5, 0.05}), "0.33|3|4|0.1");
    EXPECT_EQ(format("%-8.3f|%8.1f", {2.5, -2.25}), "2.500   |    -2.3");
    EXPECT_EQ(format("%n|%.0n", {1234567.891, -1234567.891}), "1,234,567.89|-1,234,568");
    EXPECT_EQ(format("%m|%.0m", {-1234.5, 3.0}), "($1,234.50)|$3");

    FormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u' ';
    EXPECT_EQ(u8(Format(u"%.2f %n", {1.5, 1234.5}, comma)), "1,50 1 234,50");
}

TEST(Format, CurrencyArgumentsKeepTheirDigits)
{
    const Currency top{9223372036854775807LL}, half{-1250};
    EXPECT_EQ(format("%.2f|%.4f|%n|%g", {top, top, top, top}),
              "922337203685477.58|922337203685477.5807|922,337,203,685,477.58|922337203685477.5807");
    EXPECT_EQ(format("%.2f|%m|%g|%8.1f|", {half, half, half, half}), "-0.13|($0.13)|-0.125|    -0.1|");
    EXPECT_THROW(format("%d", {top}), EConvertError);
}

TEST(Format, StringsIndexesAndStars)
{
    EXPECT_EQ(format("%5s|%-5s|%.2s", {u"ab", u"cd", u"abcdef"}), "   ab|cd   |ab");
    EXPECT_EQ(format("%1:s %0:s %s", {u"a", u"b"}), "b a b");
    EXPECT_EQ(format("%3:s", {u"a", u"b", u"c", u"d"}), "d");
    EXPECT_EQ(format("%*.*f|%-*d|", {8, 2, 3.14159, 3, 1}), "    3.14|1  |");
    EXPECT_EQ(format("[%s]", {u'x'}), "[x]");
    EXPECT_EQ(format("no specifiers", {}), "no specifiers");
    EXPECT_EQ(u8(Format(u"Привет, %s!", {u"мир"}, english)), "Привет, мир!");
}

TEST(Format, MismatchesRaiseEConvertError)
{
    struct Case { const char* pattern; std::vector<FormatArg> args; const char* message; };
    const Case cases[] = {
        {"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
        {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
        {"%s", {1}, "Format '%s' invalid or incompatible with argument"},
        {"%x", {u"a"}, "Format '%x' invalid or incompatible with argument"},
        {"%k", {1}, "Format '%k' invalid or incompatible with argument"},
        {"%5", {1}, "Format '%5' invalid or incompatible with argument"},
        {"%*d", {u"a", 1}, "Format '%*d' invalid or incompatible with argument"},
        {"%d %d", {1}, "No argument for format '%d %d'"},
        {"%2:d", {1, 2}, "No argument for format '%2:d'"},
    };
    for (const Case& c : cases) {
        try {
            Format(u16(c.pattern), c.args, english);
            ADD_FAILURE() << c.pattern << " did not raise";
        } catch (const EConvertError& e) {
            EXPECT_EQ(u8(e.message()), c.message);
        }
    }
}
