/*
 * Tests TMemo, TComboBox and TListBox through the rtl::TStrings views their Items or Lines give
 * onto the Qt widgets. It checks that edits made through the view, through the widget's text or by
 * typed keys all show up the same way, that the program's own changes fire no user events, and
 * that the memo's Lines property reads and writes as text through reflection.
 */
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Memo.h"

#include <QTest>
#include <gtest/gtest.h>

#include "vcl/QtPrinters.h"

using namespace vcl;

namespace {

// TStrings::Get returns std::u16string, so it is turned into a QString for comparison and for the
// QString printer.
QString text(const std::u16string& s)
{
    return QString::fromStdU16String(s);
}

} // namespace

TEST(MemoLines, AreTheEditorsLines)
{
    TMemo memo(nullptr);
    rtl::TStrings& lines = *memo.Lines();
    EXPECT_EQ(lines.Count(), 0);
    lines.Add(u"one");
    lines.Add(u"three");
    EXPECT_EQ(memo.Text(), QStringLiteral("one\nthree\n"));
    EXPECT_EQ(lines.Count(), 2); // the empty line after the last break is not counted
    // Inserting at 1 moves "three" to index 2, and Delete(2) then removes it.
    lines.Insert(1, u"two");
    EXPECT_EQ(text(lines.Get(1)), QStringLiteral("two"));
    lines.Put(0, u"ONE");
    lines.Delete(2);
    EXPECT_EQ(memo.Text(), QStringLiteral("ONE\ntwo\n"));
    memo.SetText("a\r\nb");
    EXPECT_EQ(lines.Count(), 2);
    lines.Delete(1);
    EXPECT_EQ(memo.Text(), QStringLiteral("a"));
    lines.Delete(0);
    EXPECT_EQ(lines.Count(), 0);
    // Reading past the end throws, and the test only requires some std::exception.
    EXPECT_THROW(lines.Get(0), std::exception);

    // Typing shows up in Lines; the caret's line counts from 0.
    QTest::keyClicks(memo.Widget(), "x");
    QTest::keyClick(memo.Widget(), Qt::Key_Return);
    QTest::keyClicks(memo.Widget(), "yz");
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(memo.CaretPosY(), 1);
    EXPECT_EQ(memo.CaretPosX(), 2);

    // Through reflection Lines reads and writes as text.
    const PropertyInfo* p = memo.classInfo().findProperty(u"Lines");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, PropKind::Strings);
    // The Strings property hands back the very TStrings object that Lines returns.
    EXPECT_EQ(p->strings(&memo), &lines);
    p->set(&memo, QStringLiteral("p\r\nq"));
    EXPECT_EQ(lines.Count(), 2);
    // Setting the property from CRLF text and reading it back gives CRLF after every line, the
    // last one included.
    EXPECT_EQ(p->get(&memo).toString(), QStringLiteral("p\r\nq\r\n"));
}

TEST(MemoLines, MaxLengthAndCharCaseHoldForAnyChange)
{
    TMemo memo(nullptr);
    memo.SetMaxLength(5);
    memo.SetCharCase(ecUpperCase);
    // MaxLength and CharCase also apply to text the program sets: "abcdefgh" is cut to five
    // characters and upper-cased to "ABCDE".
    memo.SetText("abcdefgh");
    EXPECT_EQ(memo.Text(), QStringLiteral("ABCDE"));
}

TEST(ComboBox, ItemsIndexAndTextByStyle)
{
    TComboBox combo(nullptr);
    int changes = 0;
    combo.OnChange = [&](TComponent*) { ++changes; };
    // AddObject stores the integer 7 beside the item, and GetObject(0) reads it back.
    combo.Items()->AddObject(u"red", 7);
    combo.Items()->Add(u"green");
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.Items()->GetObject(0), 7);
    combo.SetStyle(csDropDownList);
    // In csDropDownList, SetText selects the matching item, and "GREEN" matches "green" at index
    // 1.
    combo.SetText("GREEN");
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetText("blue"); // not an item: a list has no selection then
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(0);
    EXPECT_EQ(combo.Text(), QStringLiteral("red"));
    // An index past the last item clears the selection to -1 instead of keeping the old one.
    combo.SetItemIndex(5);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(changes, 0); // the program's changes are not the user's

    combo.SetStyle(csDropDown);
    // csDropDown accepts free text that matches no item.
    combo.SetText("purple");
    EXPECT_EQ(combo.Text(), QStringLiteral("purple"));
    EXPECT_EQ(combo.ItemIndex(), -1);

    TComboBox sorted(nullptr);
    sorted.SetSorted(true);
    for (auto s : {u"pear", u"Apple", u"fig"})
        sorted.Items()->Add(s);
    // Items added as pear, Apple, fig come out sorted, and Items Text ends each one with CRLF.
    EXPECT_EQ(text(sorted.Items()->Text()), QStringLiteral("Apple\r\nfig\r\npear\r\n"));
}

TEST(ListBox, SelectionAndItems)
{
    TListBox list(nullptr);
    int clicks = 0;
    list.OnClick = [&](TComponent*) { ++clicks; };
    list.Items()->SetText(u"a\nb\nc");
    EXPECT_EQ(list.Count(), 3);
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), 2);
    // Setting the index from the program does not fire OnClick.
    EXPECT_EQ(clicks, 0);
    list.SetMultiSelect(true);
    list.SetSelected(0, true);
    list.SetSelected(2, true);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_TRUE(list.Selected(0));
    EXPECT_FALSE(list.Selected(1));
    // Asking about an index past the end returns false rather than throwing.
    EXPECT_FALSE(list.Selected(9));
}
