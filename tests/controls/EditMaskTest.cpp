#include "controls/EditMask.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zentra::controls;

TEST(EditMask, TypedTextLeavesOutLiteralsAndBlanks)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QApplication app(argc, argv);
    QLineEdit edit;
    struct Case { const char* mask; const char* typed; const char* text; };
    for (const Case& c : {Case{"99/99/9999;_", "", ""}, Case{"99/99/9999;_", "1203", "1203"},
                          Case{"99/99/9999;_", "12032024", "12032024"}, Case{"\\Bo\\x 999;*", "12", "12"},
                          Case{">AA-99;_", "ab1", "AB1"}})
    {
        edit.setInputMask(c.mask);
        edit.clear();
        edit.setCursorPosition(0);
        edit.insert(c.typed);
        EXPECT_EQ(typedText(c.mask, edit.displayText()), c.text) << c.mask << " / " << c.typed;
    }
}
