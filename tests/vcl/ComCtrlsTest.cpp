#include "platform/rtl/DateTime.h"
#include "platform/vcl/DateTimeControls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/RangeControls.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TreeView.h"

#include <QDateTimeEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "vcl/QtPrinters.h"

using namespace vcl;

TEST(PageControl, PagesKeepTheirOrderVisibilityAndActivePage)
{
    TForm form(nullptr);
    auto* pc = new TPageControl(&form);
    pc->SetParent(&form);
    auto* a = new TTabSheet(&form);
    auto* b = new TTabSheet(&form);
    auto* c = new TTabSheet(&form);
    a->SetCaption("A");
    b->SetCaption("B");
    c->SetCaption("C");
    a->SetPageControl(pc);
    b->SetParent(pc);
    c->SetPageControl(pc);
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(b->Parent(), pc);

    c->SetPageIndex(0);
    EXPECT_EQ(pc->Pages(0), c);
    EXPECT_EQ(pc->Pages(1), a);
    EXPECT_EQ(pc->TabWidget()->tabText(0), QStringLiteral("C"));
    EXPECT_EQ(pc->TabWidget()->widget(0), c->Widget());

    a->SetTabVisible(false);
    EXPECT_EQ(a->TabIndex(), -1);
    EXPECT_EQ(b->TabIndex(), 1);
    EXPECT_EQ(b->PageIndex(), 2);

    int changes = 0;
    pc->OnChange = [&](TComponent*) { ++changes; };
    pc->SetActivePage(b);
    EXPECT_EQ(pc->ActivePage(), b);
    EXPECT_EQ(pc->TabIndex(), 1);
    EXPECT_EQ(changes, 0); // only the user's choice is a change

    // A sheet is never parented elsewhere; freeing one takes its tab away.
    auto* panel = new TWinControl(&form);
    panel->SetParent(&form);
    c->SetParent(panel);
    EXPECT_EQ(c->Parent(), pc);
    delete c;
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->TabWidget()->count(), 2);
}

TEST(PageControl, OnChangingCanRefuseAUsersTabChoice)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* pc = new TPageControl(&form);
    pc->SetParent(&form);
    for (const char* caption : {"one", "two"}) {
        auto* sheet = new TTabSheet(&form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pc);
    }
    form.Show();
    bool allow = false;
    int changes = 0;
    pc->OnChanging = [&](TComponent*, bool& a) { a = allow; };
    pc->OnChange = [&](TComponent*) { ++changes; };
    QTabBar* bar = pc->TabWidget()->tabBar();
    const QPoint second = bar->tabRect(1).center();
    QTest::mouseClick(bar, Qt::LeftButton, {}, second);
    EXPECT_EQ(pc->ActivePageIndex(), 0);
    allow = true;
    QTest::mouseClick(bar, Qt::LeftButton, {}, second);
    EXPECT_EQ(pc->ActivePageIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(DateTimePicker, ValuesRoundTripAndOnlyUserChangesAreReported)
{
    TDateTimePicker picker(nullptr);
    int changes = 0;
    picker.OnChange = [&](TComponent*) { ++changes; };
    const TDateTime value = rtl::EncodeDateTime(2024, 2, 29, 13, 45, 30, 0);
    picker.SetDateTime(value);
    EXPECT_DOUBLE_EQ(picker.DateTime(), value);
    EXPECT_DOUBLE_EQ(picker.Date(), rtl::EncodeDate(2024, 2, 29));
    picker.SetTime(rtl::EncodeTime(8, 0, 0, 0));
    EXPECT_EQ(toQDateTime(picker.DateTime()), QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
    picker.SetDate(rtl::EncodeDate(1999, 12, 31));
    EXPECT_EQ(toQDateTime(picker.DateTime()), QDateTime(QDate(1999, 12, 31), QTime(8, 0)));
    EXPECT_EQ(changes, 0);

    picker.SetShowCheckbox(true);
    picker.SetChecked(false);
    EXPECT_FALSE(picker.Editor()->isEnabled());
    picker.SetChecked(true);
    EXPECT_TRUE(picker.Editor()->isEnabled());

    picker.SetFormat("dd.MM.yyyy");
    EXPECT_EQ(picker.Editor()->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(toQtDateFormat("hh:mm tt"), QStringLiteral("hh:mm AP"));
    picker.SetKind(dtkTime);
    EXPECT_FALSE(picker.Editor()->calendarPopup());
    EXPECT_EQ(changes, 0);

    // Without a Format each kind shows the locale's form: a time with its
    // seconds and no time zone, a date short or long as DateFormat says.
    const QLocale locale;
    picker.SetFormat("");
    EXPECT_TRUE(picker.Editor()->displayFormat().contains(QStringLiteral("ss")));
    EXPECT_FALSE(picker.Editor()->displayFormat().contains(u't')) << picker.Editor()->displayFormat().toStdString();
    picker.SetKind(dtkDate);
    const struct {
        TDTDateFormat format;
        QLocale::FormatType qt;
    } dates[] = {{dfShort, QLocale::ShortFormat}, {dfLong, QLocale::LongFormat}};
    for (const auto& c : dates) {
        picker.SetDateFormat(c.format);
        EXPECT_EQ(picker.Editor()->displayFormat(), locale.dateFormat(c.qt)) << c.format;
    }
}

TEST(Timer, FiresWhileEnabledAndStopsWhenDisabled)
{
    TTimer timer;
    int ticks = 0;
    timer.SetInterval(5);
    timer.OnTimer = [&](TComponent*) {
        if (++ticks == 3)
            timer.SetEnabled(false);
    };
    QTest::qWaitFor([&] { return ticks >= 3; }, 2000);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 3);
}

TEST(TreeView, NodesInDisplayOrderAndExpansionVeto)
{
    TTreeView tree(nullptr);
    TTreeNodes* items = tree.Items();
    TTreeNode* a = items->Add(nullptr, "a");
    TTreeNode* a1 = items->AddChild(a, "a1");
    TTreeNode* a2 = items->AddChild(a, "a2");
    TTreeNode* b = items->Add(a, "b");
    TTreeNode* a0 = items->AddChildFirst(a, "a0");
    EXPECT_EQ(items->Count(), 5);
    std::vector<TTreeNode*> order;
    for (TTreeNode* n = items->GetFirstNode(); n; n = n->GetNext())
        order.push_back(n);
    EXPECT_EQ(order, (std::vector<TTreeNode*>{a, a0, a1, a2, b}));
    EXPECT_EQ(a2->AbsoluteIndex(), 3);
    EXPECT_EQ(a2->Level(), 1);
    EXPECT_EQ(a2->Index(), 2);
    EXPECT_EQ(a1->Parent(), a);
    EXPECT_EQ(items->Item(4), b);

    bool allow = false;
    tree.OnExpanding = [&](TComponent*, TTreeNode* node, bool& al) {
        EXPECT_EQ(node, a);
        al = allow;
    };
    a->Expand(false);
    EXPECT_FALSE(a->Expanded());
    allow = true;
    a->Expand(false);
    EXPECT_TRUE(a->Expanded());

    TTreeNode* changed = nullptr;
    tree.OnChange = [&](TComponent*, TTreeNode* node) { changed = node; };
    a1->SetSelected(true);
    EXPECT_EQ(changed, a1);
    EXPECT_EQ(tree.Selected(), a1);
    a->DeleteChildren();
    EXPECT_EQ(items->Count(), 2);
    EXPECT_EQ(a->Count(), 0);
}

TEST(Splitter, DraggingResizesTheControlBeforeIt)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* left = new TWinControl(&form);
    left->SetParent(&form);
    left->SetWidth(100);
    left->SetAlign(alLeft);
    auto* splitter = new TSplitter(&form);
    splitter->SetParent(&form);
    splitter->SetLeft(100);
    auto* client = new TWinControl(&form);
    client->SetParent(&form);
    client->SetAlign(alClient);
    ASSERT_EQ(splitter->Left(), 100);
    EXPECT_EQ(splitter->ResizedControl(), left);
    splitter->MoveBy(40);
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(splitter->Left(), 140);
    EXPECT_EQ(client->Left(), 143);
    splitter->MoveBy(-200);
    EXPECT_EQ(left->Width(), splitter->MinSize());
}

TEST(Image, PictureRectangleByScalingRules)
{
    TImage image(nullptr);
    image.SetBounds(0, 0, 100, 50);
    QImage picture(200, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    image.Picture()->SetImage(picture);
    const struct {
        bool stretch, proportional, center;
        QRect expected;
    } cases[] = {
        {false, false, false, {0, 0, 200, 50}},
        {true, false, false, {0, 0, 100, 50}},
        {true, true, false, {0, 0, 100, 25}},
        {true, true, true, {0, 12, 100, 25}},
        {false, true, false, {0, 0, 100, 25}}, // larger than the control: shrunk to fit
        {false, false, true, {-50, 0, 200, 50}},
    };
    for (const auto& c : cases) {
        image.SetStretch(c.stretch);
        image.SetProportional(c.proportional);
        image.SetCenter(c.center);
        EXPECT_EQ(image.DestRect(), c.expected) << c.stretch << c.proportional << c.center;
    }
    image.SetAutoSize(true);
    EXPECT_EQ(image.Width(), 200);
}

TEST(ProgressBar, PositionStaysInRange)
{
    TProgressBar bar(nullptr);
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetMax(10);
    EXPECT_EQ(bar.Position(), 10);
    bar.SetPosition(0);
    bar.SetStep(3);
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 6);
    // StepIt starts over past either end; StepBy stops there.
    const struct {
        int min, max, from, step, after;
    } steps[] = {{0, 10, 9, 3, 2}, {0, 10, 10, 1, 1}, {5, 15, 6, -4, 12}, {0, 10, 8, 2, 10}};
    for (const auto& c : steps) {
        bar.SetMin(c.min);
        bar.SetMax(c.max);
        bar.SetPosition(c.from);
        bar.SetStep(c.step);
        bar.StepIt();
        EXPECT_EQ(bar.Position(), c.after) << c.from << " + " << c.step;
    }
    bar.SetPosition(9);
    bar.StepBy(5);
    EXPECT_EQ(bar.Position(), 10);
}
