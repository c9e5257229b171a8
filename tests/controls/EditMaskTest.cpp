#include "controls/EditMask.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zentra::controls;

TEST(EditMask, ConvertsToInputMask)
{
    struct Case { const char* mask; const char* input; bool save; };
    for (const Case& c : {Case{"!99/99/0000;1;_", "00/00/9999;_", true}, Case{"00:00;0;*", "99:99;*", false},
                          Case{"LLL-aa", "AAA-nn;_", true}, Case{"\\(000\\) 000-00-00;1;_", "(999) 999-99-99;_", true},
                          Case{">LL;1;_", ">AA;_", true}, Case{"Box 000", "\\Bo\\x 999;_", true}, Case{"", "", true}})
    {
        const EditMask mask = parseEditMask(c.mask);
        EXPECT_EQ(mask.inputMask, c.input) << c.mask;
        EXPECT_EQ(mask.saveLiterals, c.save) << c.mask;
    }
}

TEST(EditMask, TextOfAMaskedLineEdit)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication app(argc, argv);
    QLineEdit edit;
    struct Case { const char* mask; const char* typed; const char* text; };
    for (const Case& c : {Case{"00/00/0000;1;_", "", "  /  /    "}, Case{"00/00/0000;1;_", "1203", "12/03/    "},
                          Case{"00/00/0000;0;_", "", ""}, Case{"00/00/0000;0;_", "120320", "120320"},
                          Case{"Box 000;0;_", "12", "12"}})
    {
        const EditMask mask = parseEditMask(c.mask);
        edit.setInputMask(mask.inputMask);
        edit.clear();
        edit.setCursorPosition(0);
        edit.insert(c.typed);
        EXPECT_EQ(maskedText(mask, edit.displayText()), c.text) << c.mask << " / " << c.typed;
    }
}
