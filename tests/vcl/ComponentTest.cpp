#include "platform/vcl/Component.h"
#include "platform/vcl/WinControl.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace vcl;

TEST(Component, OwnerKeepsComponentsInCreationOrderAndFindsThemByNameAnyCase)
{
    TComponent owner;
    auto* a = new TComponent(&owner);
    a->SetName("Alpha");
    auto* b = new TWinControl(&owner);
    b->SetName("Beta");
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), b);
    EXPECT_EQ(owner.Components(2), nullptr);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(owner.FindComponent(u"BETA"), b);
    EXPECT_EQ(owner.FindComponent(u"gamma"), nullptr);
    EXPECT_EQ(b->objectName(), QStringLiteral("Beta"));
    EXPECT_EQ(b->Owner(), &owner);
    EXPECT_EQ(b->parent(), &owner);
}

TEST(Component, RejectsDuplicateAndInvalidNames)
{
    TComponent owner;
    auto* a = new TComponent(&owner);
    a->SetName("Edit1");
    auto* b = new TComponent(&owner);
    EXPECT_THROW(b->SetName("EDIT1"), EComponentError);
    EXPECT_TRUE(b->Name().isEmpty());
    for (const char* bad : {"1abc", "a b", "a-b", "a.b", "x\u0661"})
        EXPECT_THROW(b->SetName(QString::fromUtf8(bad)), EComponentError) << bad;
    for (const char* good : {"_ok2", "Поле1"}) {
        b->SetName(QString::fromUtf8(good));
        EXPECT_EQ(b->Name(), QString::fromUtf8(good));
    }
    a->SetName("edit1"); // renaming itself in another case is no clash
    EXPECT_EQ(a->Name(), QStringLiteral("edit1"));
}

TEST(Component, FreeingAComponentLeavesItsOwnerAndFreeingTheOwnerFreesAll)
{
    auto* owner = new TComponent;
    auto* a = new TComponent(owner);
    QPointer<TComponent> b = new TComponent(owner);
    delete a;
    ASSERT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), b);
    delete owner;
    EXPECT_TRUE(b.isNull());
}

TEST(Component, ParentFreesItsChildControlsEvenWhenOwnedElsewhere)
{
    TComponent owner;
    auto* panel = new TWinControl(&owner);
    QPointer<TWinControl> child = new TWinControl(&owner);
    child->SetParent(panel);
    EXPECT_EQ(panel->ControlCount(), 1);
    delete panel;
    EXPECT_TRUE(child.isNull());
    EXPECT_EQ(owner.ComponentCount(), 0);
}
