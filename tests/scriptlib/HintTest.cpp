#include "ScriptLibTestApp.h"

#include "script/lib/Hint.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ShowHint, BringsTheTabPageForwardFocusesAndShowsTheText)
{
    ensureApplication();
    QTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs.addTab(first, QStringLiteral("One"));
    tabs.addTab(second, QStringLiteral("Two"));
    auto* edit = new QLineEdit(second);
    auto* label = new QLabel(QStringLiteral("label"), first);
    tabs.show();
    QApplication::setActiveWindow(&tabs);
    ASSERT_EQ(tabs.currentIndex(), 0);

    scriptlib::ShowHint(edit, QStringLiteral("Fill this in"));
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Fill this in"));

    scriptlib::ShowHint(label, QStringLiteral("At a point"), 5, 6);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_FALSE(label->hasFocus()) << "a label takes no focus";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("At a point"));

    scriptlib::ShowHint(nullptr, QStringLiteral("nothing"));
}
