/*
 * Tests the reflection layer. It checks ClassInfo lookups of properties, methods and events by
 * name, ancestor order, getting and setting through QVariant and through text, generic event
 * handlers, and the text form of published values. It also checks EnumType name and value mapping
 * and the text of sets. Lookups go through a ClassInfo taken either statically from the class or
 * from an object, and they ignore case and reach into ancestors. Free functions such as findClass,
 * findEnumType, setPropertyText and publishedValues work on these same ClassInfo and EnumType
 * records.
 */
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Reflection.h"

#include <gtest/gtest.h>

#include "vcl/QtPrinters.h"

using namespace vcl;

TEST(Reflection, LooksUpInheritedEntriesWithoutRegardToCase)
{
    const ClassInfo& info = TButton::staticClassInfo();
    ASSERT_NE(info.findProperty(u"caption"), nullptr);
    // An inherited lookup returns the same PropertyInfo pointer that TControl holds, so the entry
    // is shared and not copied per class.
    EXPECT_EQ(info.findProperty(u"LEFT"), TControl::staticClassInfo().findProperty(u"Left"));
    EXPECT_EQ(info.findProperty(u"Name")->kind, PropKind::String);
    EXPECT_EQ(info.findProperty(u"Nope"), nullptr);
    ASSERT_NE(info.findMethod(u"setfocus"), nullptr);
    // A method entry keeps its declaration as text.
    EXPECT_EQ(info.findMethod(u"SetFocus")->declaration, QStringLiteral("procedure SetFocus"));
    ASSERT_NE(info.findEvent(u"onkeydown"), nullptr);
    EXPECT_EQ(info.findEvent(u"OnKeyDown")->typeName, QStringLiteral("TKeyEvent"));
    EXPECT_TRUE(info.inheritsFrom(u"TWinControl"));
    // inheritsFrom only walks upward, and TForm is not an ancestor of TButton.
    EXPECT_FALSE(info.inheritsFrom(u"TForm"));
    // findClass searches the class registry without regard to case and returns the same ClassInfo
    // object.
    EXPECT_EQ(findClass(u"tbutton"), &info);
}

TEST(Reflection, IteratesAncestorsFirstInDeclarationOrder)
{
    std::vector<QString> names;
    for (const PropertyInfo* p : TButton::staticClassInfo().allProperties())
        names.push_back(p->name);
    // pos gives the index of a name, or names.size() when it is absent, which is why the ASSERT
    // first checks that Caption is present.
    auto pos = [&](const char* n) {
        return std::find(names.begin(), names.end(), QString::fromLatin1(n)) - names.begin();
    };
    ASSERT_LT(pos("Caption"), long(names.size()));
    // Ancestors come first, so TComponent's Name has index 0.
    EXPECT_EQ(pos("Name"), 0);
    EXPECT_LT(pos("Tag"), pos("Align"));      // TComponent before TControl
    EXPECT_LT(pos("Width"), pos("TabOrder")); // TControl before TWinControl
    EXPECT_LT(pos("TabStop"), pos("Cancel")); // TWinControl before TButton
    // Caption is listed exactly once.
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("Caption")), 1);
}

TEST(Reflection, GettersAndSettersWorkThroughVariants)
{
    TForm form(nullptr);
    auto* button = new TButton(&form);
    const ClassInfo& info = button->classInfo();
    info.findProperty(u"Caption")->set(button, QStringLiteral("Go"));
    EXPECT_EQ(button->Caption(), QStringLiteral("Go"));
    info.findProperty(u"Width")->set(button, 120);
    EXPECT_EQ(info.findProperty(u"width")->get(button).toInt(), 120);
    // setPropertyText parses set syntax and enum names, and it returns false for text it cannot
    // read, such as "maybe" for a boolean.
    ASSERT_TRUE(setPropertyText(*info.findProperty(u"Anchors"), button, QStringLiteral("[akRight, akBottom]")));
    EXPECT_EQ(button->Anchors(), setOf({akRight, akBottom}));
    EXPECT_TRUE(setPropertyText(*info.findProperty(u"Cursor"), button, QStringLiteral("crHandPoint")));
    EXPECT_EQ(button->Cursor(), crHandPoint);
    EXPECT_FALSE(setPropertyText(*info.findProperty(u"Visible"), button, QStringLiteral("maybe")));
    // An accessor handed an object of another class reads nothing and writes nothing.
    TComponent plain;
    EXPECT_FALSE(info.findProperty(u"Caption")->get(&plain).isValid());
    info.findProperty(u"Caption")->set(&plain, QStringLiteral("x"));

    int clicks = 0;
    // assign attaches a generic handler that receives its arguments as a QVariantList; invoking
    // Click with an empty list reaches that handler with the button as sender.
    info.findEvent(u"OnClick")->assign(button, [&](TComponent* sender, QVariantList&) {
        EXPECT_EQ(sender, button);
        ++clicks;
    });
    EXPECT_TRUE(info.findEvent(u"OnClick")->assigned(button));
    QVariantList none;
    info.findMethod(u"Click")->invoke(button, none);
    EXPECT_EQ(clicks, 1);
}

TEST(Reflection, GenericKeyHandlerWritesTheKeyBack)
{
    TForm form(nullptr);
    auto* button = new TButton(&form);
    // The key arrives as args[0], and writing 0 there is copied back into the int& that the typed
    // OnKeyDown received.
    button->classInfo().findEvent(u"OnKeyDown")->assign(button, [](TComponent*, QVariantList& args) {
        EXPECT_EQ(args.value(0).toInt(), 13);
        args[0] = 0;
    });
    int key = 13;
    button->OnKeyDown(button, key, 0);
    EXPECT_EQ(key, 0);
}

TEST(Reflection, PublishedValuesReadAsText)
{
    TForm form(nullptr);
    form.SetName("frmMain");
    form.SetBorderStyle(bsDialog);
    form.SetBorderIcons(setOf({biSystemMenu, biMaximize}));
    form.Font()->SetStyle(setOf({fsBold, fsUnderline}));
    form.Font()->SetHeight(-13);
    form.SetKeyPreview(true);
    std::map<QString, QString> values;
    // publishedValues yields name and text pairs, and a nested object's properties come under
    // names such as "Font.Style".
    for (const auto& [name, text] : publishedValues(&form))
        values[name] = text;
    EXPECT_EQ(values["Name"], "frmMain");
    EXPECT_EQ(values["BorderStyle"], "bsDialog");
    EXPECT_EQ(values["BorderIcons"], "[biSystemMenu,biMaximize]");
    EXPECT_EQ(values["Font.Style"], "[fsBold,fsUnderline]");
    EXPECT_EQ(values["Font.Height"], "-13");
    // Size is never set here; after Height is set to -13 it reads as "10".
    EXPECT_EQ(values["Font.Size"], "10");
    EXPECT_EQ(values["KeyPreview"], "True");
    EXPECT_EQ(values["Visible"], "False");
    // Color reads as a plain number, while Cursor reads as its enum name.
    EXPECT_EQ(values["Color"], QString::number(clBtnFace));
    EXPECT_EQ(values["Cursor"], "crDefault");
    // An object reference that is not assigned reads as empty text.
    EXPECT_EQ(values["Menu"], "");
    EXPECT_EQ(values.count("Constraints.MaxWidth"), 1u);
}

TEST(EnumTypes, NamesAndValuesRoundTrip)
{
    const EnumType* position = findEnumType(u"tposition");
    ASSERT_NE(position, nullptr);
    // valueOf matches case exactly unless Qt::CaseInsensitive is passed, and it returns
    // std::nullopt when nothing matches.
    EXPECT_EQ(position->valueOf(u"poScreenCenter"), 4);
    EXPECT_EQ(position->valueOf(u"poScreencenter"), std::nullopt);
    EXPECT_EQ(position->valueOf(u"poScreencenter", Qt::CaseInsensitive), 4);
    EXPECT_EQ(position->nameOf(7), QStringLiteral("poOwnerFormCenter"));
    // A value with no name prints as its digits.
    EXPECT_EQ(position->nameOf(99), QStringLiteral("99"));
    const EnumType* cursor = findEnumType(u"TCursor");
    // crSize and crSizeAll share -22, and nameOf picks crSizeAll for it.
    EXPECT_EQ(cursor->valueOf(u"crSize"), -22);
    EXPECT_EQ(cursor->valueOf(u"crSQLWait"), -17);
    EXPECT_EQ(cursor->nameOf(-22), QStringLiteral("crSizeAll"));
    const EnumType* image = findEnumType(u"TImageAlignment");
    EXPECT_EQ(image->valueOf(u"iaCenter"), 4);
    // iaCenter is 4 while 3 has no name, so an enum's values need not be contiguous.
    EXPECT_EQ(image->nameOf(3), QStringLiteral("3"));

    // A registered type gives its names the values 0, 1 and onward in the order listed.
    registerEnumType(EnumType("TTestKind", {"tkOne", "tkTwo"}));
    EXPECT_EQ(findEnumType(u"TTestKind")->valueOf(u"tkTwo"), 1);
}

TEST(EnumTypes, SetTextParsesAndPrints)
{
    // The cases show that brackets are optional, spaces, doubled commas and a stray bracket are
    // tolerated, and case is ignored, while one unknown name such as biClose makes the whole
    // result 0. Empty text and "[]" also give 0.
    const EnumType& icons = *findEnumType(u"TBorderIcon");
    const struct {
        const char* text;
        TSet expected;
    } cases[] = {
        {"[biSystemMenu, biMaximize]", setOf({biSystemMenu, biMaximize})},
        {"[biSystemMenu,biClose]", 0},
        {"biMinimize", setOf({biMinimize})},
        {"  [ bisystemmenu ,,BIHELP]] ", setOf({biSystemMenu, biHelp})},
        {"", 0},
        {"[]", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textToSet(QString::fromLatin1(c.text), icons), c.expected) << c.text;
    // setToText lists names in value order, whatever order the set was built in, with no spaces.
    EXPECT_EQ(setToText(setOf({biMaximize, biSystemMenu}), icons), QStringLiteral("[biSystemMenu,biMaximize]"));
    EXPECT_EQ(setToText(0, icons), QStringLiteral("[]"));
    // Each set with bits only below 16 survives a trip through text and back.
    for (TSet s = 0; s < 16; ++s)
        EXPECT_EQ(textToSet(setToText(s, icons), icons), s);
}
