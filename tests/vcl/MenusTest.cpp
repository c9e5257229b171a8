/*
 * Tests menu trees built from TMenuItem, along with the QAction and QMenu objects each item and
 * sub-menu keeps in step with the tree. It covers the form's QMenuBar following its TMainMenu,
 * clicks and enabling, radio groups with auto-check, shortcuts, image indexes, and a TPopupMenu
 * taking over a widget's context menu. The item helper sets an item's caption and appends it to a
 * parent item, while a separate owner is the one that frees it.
 */
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "vcl/QtPrinters.h"

using namespace vcl;

namespace {

// The owner frees the item, and the parent's Add places it in the tree; the two can be different
// objects.
TMenuItem* item(TComponent* owner, TMenuItem* parent, const char* caption)
{
    auto* i = new TMenuItem(owner);
    i->SetCaption(caption);
    parent->Add(i);
    return i;
}

} // namespace

TEST(Menus, ItemsFormATreeWithQtActions)
{
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    TMenuItem* file = item(&form, menu->Items(), "&File");
    TMenuItem* open = item(&form, file, "&Open...");
    // The caption "-" makes the item a separator, and its QAction is a separator too.
    TMenuItem* line = item(&form, file, "-");
    TMenuItem* quit = item(&form, file, "E&xit");
    EXPECT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(file->Count(), 3);
    EXPECT_EQ(quit->MenuIndex(), 2);
    EXPECT_EQ(quit->Parent(), file);
    EXPECT_EQ(open->GetParentMenu(), menu);
    EXPECT_TRUE(line->IsLine());
    EXPECT_TRUE(line->Action()->isSeparator());
    // Find ignores both case and the & marker, so "exit" finds "E&xit".
    EXPECT_EQ(file->Find("exit"), quit);
    ASSERT_NE(file->SubMenu(), nullptr);
    // The sub-menu has one action per item, the separator included.
    EXPECT_EQ(file->SubMenu()->actions().size(), 3);

    form.SetMenu(menu);
    // SetMenu builds a QMenuBar inside the form's widget, with one action per top-level item.
    auto* bar = form.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 1);
    item(&form, menu->Items(), "&Help");
    EXPECT_EQ(bar->actions().size(), 2); // the bar follows the menu
    // The client area starts below the menu bar.
    form.SetBounds(0, 0, 300, 200);
    EXPECT_LT(form.ClientHeight(), 200);

    int clicks = 0;
    open->OnClick = [&](TComponent* sender) {
        EXPECT_EQ(sender, open);
        ++clicks;
    };
    // Triggering the QAction runs OnClick with the item as sender. Once the item is disabled,
    // Click() no longer runs it, so the count stays 1.
    open->Action()->trigger();
    open->SetEnabled(false);
    open->Click();
    EXPECT_EQ(clicks, 1);

    // Remove takes the item out of the tree without freeing it, which is why open is still deleted
    // at the end.
    file->Remove(open);
    EXPECT_EQ(file->Count(), 2);
    delete quit; // freeing an item takes it out of its parent
    EXPECT_EQ(file->Count(), 1);
    delete open;
}

TEST(Menus, AutoCheckRadioItemsAndShortcuts)
{
    TComponent owner;
    TPopupMenu popup(&owner);
    TMenuItem* a = item(&owner, popup.Items(), "A");
    TMenuItem* b = item(&owner, popup.Items(), "B");
    // Both items are auto-check radio items in group 1, so checking one unchecks the other.
    for (TMenuItem* i : {a, b}) {
        i->SetRadioItem(true);
        i->SetAutoCheck(true);
        i->SetGroupIndex(1);
    }
    a->Click();
    EXPECT_TRUE(a->Checked());
    // A trigger on b's QAction does the same as Click, and the QAction's checked state follows the
    // item.
    b->Action()->trigger();
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Action()->isChecked());

    // scCtrl is combined with the character code, and the result maps to Ctrl+S.
    b->SetShortCut(scCtrl | 'S');
    EXPECT_EQ(b->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    TImageList images(&owner);
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    EXPECT_EQ(images.Add(red), 0);
    popup.SetImages(&images);
    a->SetImageIndex(0);
    EXPECT_FALSE(a->Action()->icon().isNull());
    // Index 3 has no image in the list, so the action's icon is cleared rather than kept.
    a->SetImageIndex(3);
    EXPECT_TRUE(a->Action()->icon().isNull());
}

TEST(Menus, PopupMenuReplacesTheWidgetsContextMenu)
{
    TForm form(nullptr);
    auto* edit = new TWinControl(&form);
    edit->SetParent(&form);
    auto* popup = new TPopupMenu(&form);
    item(&form, popup->Items(), "Copy");
    edit->SetPopupMenu(popup);
    form.Show();
    int popups = 0;
    popup->OnPopup = [&](TComponent* sender) {
        EXPECT_EQ(sender, popup);
        ++popups;
    };
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit->Widget()->mapToGlobal(QPoint(2, 2)));
    // sendEvent delivers the event at once. The popup fires OnPopup, records the control as
    // PopupComponent and shows its QMenu.
    QCoreApplication::sendEvent(edit->Widget(), &event);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(popup->PopupComponent(), edit);
    EXPECT_TRUE(popup->Menu()->isVisible());
    popup->Menu()->hide();
    popup->SetAutoPopup(false);
    // With AutoPopup off the same event no longer brings up the popup, so OnPopup does not run.
    QCoreApplication::sendEvent(edit->Widget(), &event);
    EXPECT_EQ(popups, 1);
}
