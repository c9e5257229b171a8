/*
 * Tests how TWinControl places its children by Align and Anchors whenever the parent's size
 * changes, both for plain controls and inside a form, and checks that destroying a parent does not
 * lay its children out again. A stack TComponent owns each panel, and the child helper gives every
 * child the panel's owner, so everything is freed together at the end of the test. Layout runs
 * from SetBounds, SetVisible and Realign on the parent, and the assertions read the resulting
 * BoundsRect values.
 */
#include "platform/vcl/Form.h"

#include <gtest/gtest.h>

#include "vcl/QtPrinters.h"

using namespace vcl;

namespace {

// A child is owned by the parent's owner, or by the parent itself when it has none. SetAlign comes
// after SetBounds, so the starting rectangle gives the height or width that an aligned child
// keeps.
TWinControl* child(TWinControl* parent, QRect r, TAlign align = alNone)
{
    auto* c = new TWinControl(parent->Owner() ? parent->Owner() : parent);
    c->SetParent(parent);
    c->SetBounds(r.x(), r.y(), r.width(), r.height());
    c->SetAlign(align);
    return c;
}

} // namespace

TEST(Layout, AlignedChildrenShareTheClientAreaAndFollowItsSize)
{
    TComponent owner;
    auto* panel = new TWinControl(&owner);
    panel->SetBounds(0, 0, 400, 300);
    // top2 is created first but starts at y 50, while top1 starts at y 0; the check puts top1
    // above top2, so the alTop order follows each control's position and not the order it was
    // created in.
    auto* top2 = child(panel, {0, 50, 10, 30}, alTop);
    auto* top1 = child(panel, {0, 0, 10, 20}, alTop);
    auto* bottom = child(panel, {0, 0, 10, 25}, alBottom);
    auto* left = child(panel, {0, 0, 40, 10}, alLeft);
    auto* right = child(panel, {0, 0, 60, 10}, alRight);
    auto* client = child(panel, {5, 5, 5, 5}, alClient);

    // For 400x300 the tops take 20+30=50 rows, the bottom takes rows 275 to 300, left and right
    // get 300-75=225 rows from y 50, and the client gets x 40 with a width of 400-40-60=300.
    auto check = [&](int w, int h) {
        EXPECT_EQ(top1->BoundsRect(), QRect(0, 0, w, 20));
        EXPECT_EQ(top2->BoundsRect(), QRect(0, 20, w, 30));
        EXPECT_EQ(bottom->BoundsRect(), QRect(0, h - 25, w, 25));
        EXPECT_EQ(left->BoundsRect(), QRect(0, 50, 40, h - 75));
        EXPECT_EQ(right->BoundsRect(), QRect(w - 60, 50, 60, h - 75));
        EXPECT_EQ(client->BoundsRect(), QRect(40, 50, w - 100, h - 75));
    };
    check(400, 300);
    // Resizing the parent runs the layout again, and every strip follows the new 500x200 size.
    panel->SetBounds(0, 0, 500, 200);
    check(500, 200);

    // A hidden aligned control gives its strip back.
    top1->SetVisible(false);
    EXPECT_EQ(top2->BoundsRect(), QRect(0, 0, 500, 30));
    // Constraints hold inside the layout.
    left->Constraints()->SetMaxWidth(30);
    // Realign applies the new MaxWidth inside the layout, and the left strip shrinks from 40 to
    // 30.
    panel->Realign();
    EXPECT_EQ(left->Width(), 30);
}

// In the axis-free cases the proportional centre comes from the numbers below. Horizontally the
// centre is 35 of 200; scaled to 300 it is 52.5, less half the width gives 27.5, and the result is
// 27. Vertically the centre is 35 of 100; scaled to 150 it is 52.5, less 15 gives 37.5, and the
// result is 37.
TEST(Layout, AnchorsKeepDistancesWhenTheParentResizes)
{
    // Parent 200x100 grows to 300x150; the control starts at (10,20) 50x30.
    // A free axis keeps the control's centre at the same proportion.
    const struct {
        TAnchors anchors;
        QRect expected;
    } cases[] = {
        {setOf({akLeft, akTop}), {10, 20, 50, 30}},
        {setOf({akLeft, akTop, akRight, akBottom}), {10, 20, 150, 80}},
        {setOf({akRight, akBottom}), {110, 70, 50, 30}},
        {setOf({akLeft, akRight}), {10, 37, 150, 30}},
        {setOf({akTop}), {27, 20, 50, 30}},
        {0, {27, 37, 50, 30}},
    };
    for (const auto& c : cases) {
        TComponent owner;
        auto* panel = new TWinControl(&owner);
        panel->SetBounds(0, 0, 200, 100);
        auto* ctl = child(panel, {10, 20, 50, 30});
        ctl->SetAnchors(c.anchors);
        // With akRight and akBottom the right gap stays 200-60=140 and the bottom gap stays
        // 100-50=50, which gives x 110 and y 70. With both akLeft and akRight the width grows by
        // the 100 that the parent gains.
        panel->SetBounds(0, 0, 300, 150);
        EXPECT_EQ(ctl->BoundsRect(), c.expected) << "anchors " << c.anchors;
        // Back to the first size: every rule returns the control where it was.
        panel->SetBounds(0, 0, 200, 100);
        EXPECT_EQ(ctl->BoundsRect(), QRect(10, 20, 50, 30)) << "anchors " << c.anchors;
    }
}

TEST(Layout, FormClientAreaLaysOutBelowTheWindowEdge)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* bottom = new TWinControl(&form);
    bottom->SetParent(&form);
    bottom->SetHeight(40);
    bottom->SetAlign(alBottom);
    auto* anchored = new TWinControl(&form);
    anchored->SetParent(&form);
    anchored->SetBounds(250, 10, 40, 20);
    anchored->SetAnchors(setOf({akTop, akRight}));
    // After the form grows to 400x260 the bottom strip sits at 260-40=220, and the anchored
    // control keeps its right gap of 300-290=10, which puts it at x 400-10-40=350.
    form.SetBounds(0, 0, 400, 260);
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(bottom->BoundsRect(), QRect(0, 220, 400, 40));
    EXPECT_EQ(anchored->Left(), 350);
}

TEST(Layout, ChildrenAreNotLaidOutAgainWhileTheirParentIsDestroyed)
{
    TComponent owner;
    auto* panel = new TWinControl(&owner);
    panel->SetBounds(0, 0, 400, 300);
    child(panel, {0, 0, 10, 20}, alTop);
    auto* client = child(panel, {0, 0, 10, 10}, alClient);
    int resizes = 0;
    // OnResize counts any new layout of the client strip while the panel and its children are torn
    // down.
    client->OnResize = [&resizes](TComponent*) { ++resizes; };
    delete panel;
    EXPECT_EQ(resizes, 0) << "the client strip must not grow into the space of a destroyed sibling";
}
