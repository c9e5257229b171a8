// Actions linked to buttons and menu items, the value list editor, the
// header control and the cool bar, on real Qt widgets.
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/CoolBar.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/HeaderControl.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ValueListEditor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

TEST(ActionLink, ButtonsAndMenuItemsFollowTheirActionAndRunIt)
{
    TForm form(nullptr);
    TActionList list(&form);
    auto* save = new TAction(&list);
    save->SetCaption("&Save");
    save->SetHint("Save the record");
    int runs = 0;
    save->OnExecute = [&](TComponent* sender) {
        EXPECT_EQ(sender, save);
        ++runs;
    };
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetCaption("old");
    button->OnClick = [&](TComponent*) { ADD_FAILURE() << "linking replaces the button's own OnClick"; };
    auto* item = new TMenuItem(&form);

    button->SetLinkedAction(save);
    item->SetLinkedAction(save);
    EXPECT_EQ(button->Caption(), "&Save");
    EXPECT_EQ(item->Caption(), "&Save");
    EXPECT_EQ(button->Hint(), "Save the record");

    // Later changes reach every client.
    save->SetCaption("Store");
    save->SetEnabled(false);
    save->SetVisible(false);
    save->SetChecked(true);
    EXPECT_EQ(button->Caption(), "Store");
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(button->Visible());
    EXPECT_FALSE(item->Enabled());
    EXPECT_FALSE(item->Visible());
    EXPECT_TRUE(item->Checked());

    // A disabled action does not run; an enabled one runs from a click on either client.
    button->Click();
    EXPECT_EQ(runs, 0);
    save->SetEnabled(true);
    button->Click();
    item->Click();
    EXPECT_EQ(runs, 2);

    // A client linked elsewhere no longer follows the first action.
    TAction other(&list);
    other.SetCaption("Other");
    button->SetLinkedAction(&other);
    save->SetCaption("Save again");
    EXPECT_EQ(button->Caption(), "Other");
    EXPECT_EQ(item->Caption(), "Save again");
    button->SetLinkedAction(nullptr);
    delete save;
    EXPECT_EQ(item->LinkedAction(), nullptr);
    item->Click();
    EXPECT_EQ(runs, 2);
}

TEST(ActionLink, OnUpdateDecidesBeforeTheActionRuns)
{
    TForm form(nullptr);
    TAction action(&form);
    bool allowed = false;
    int runs = 0;
    action.OnUpdate = [&](TComponent*) { action.SetEnabled(allowed); };
    action.OnExecute = [&](TComponent*) { ++runs; };
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetLinkedAction(&action);
    button->Click();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(button->Enabled());
    allowed = true;
    button->Click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(button->Enabled());

    // While the button shows, the application's idle time asks OnUpdate again.
    form.Show();
    allowed = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->Enabled(); }, 5000));
    EXPECT_EQ(runs, 1);
}

TEST(ActionLink, ACheckBoxTakesCheckedWithoutRunningTheActionAgain)
{
    TForm form(nullptr);
    TAction action(&form);
    action.SetAutoCheck(true);
    int runs = 0;
    action.OnExecute = [&](TComponent*) { ++runs; };
    auto* box = new TCheckBox(&form);
    box->SetParent(&form);
    box->SetLinkedAction(&action);
    action.SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(runs, 0);
    // A user's click runs the action once, which toggles Checked with the box.
    box->CheckBox()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(action.Checked());
}

TEST(ValueListEditor, StringsRowsKeysAndValuesStayInStep)
{
    TForm form(nullptr);
    TValueListEditor editor(&form);
    editor.SetParent(&form);
    // An empty editor shows its titles and one blank row.
    EXPECT_EQ(editor.RowCount(), 2);
    EXPECT_EQ(editor.Cell(0, 0), "Key");
    EXPECT_EQ(editor.Cell(1, 0), "Value");
    EXPECT_EQ(editor.Strings()->Count(), 0);

    editor.Strings()->SetText(u"host=db.local\nport=3306\n");
    EXPECT_EQ(editor.RowCount(), 3);
    EXPECT_EQ(editor.Cell(0, 2), "port");
    EXPECT_EQ(editor.Cell(1, 2), "3306");
    EXPECT_EQ(editor.Key(1), "host");
    EXPECT_EQ(editor.Value("PORT"), "3306");

    editor.SetValue("port", "3307");
    editor.SetValue("user", "ann");
    EXPECT_EQ(editor.Cell(1, 2), "3307");
    EXPECT_EQ(editor.Cell(0, 3), "user");
    editor.SetKey(3, "login");
    EXPECT_EQ(editor.Strings()->Get(2), u"login=ann");

    const struct {
        const char* key;
        bool append;
        int row;
    } inserts[] = {{"last", true, 4}, {"first", false, 1}};
    editor.SetRow(1);
    for (const auto& c : inserts)
        EXPECT_EQ(editor.InsertRow(c.key, "v", c.append), c.row) << c.key;
    EXPECT_EQ(editor.Cell(0, 1), "first");
    EXPECT_EQ(editor.Cell(0, 5), "last");

    int row = 0;
    EXPECT_TRUE(editor.FindRow("LOGIN", row));
    EXPECT_EQ(row, 4);
    editor.DeleteRow(row);
    EXPECT_FALSE(editor.FindRow("login", row));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(editor.RowCount(), 5);
    EXPECT_THROW(editor.DeleteRow(0), std::out_of_range);
    EXPECT_THROW(editor.Key(5), std::out_of_range);

    // A user's edit in the grid goes back into Strings.
    editor.Table()->item(2, 1)->setText("db.example");
    EXPECT_EQ(editor.Value("host"), "db.example");

    editor.TitleCaptions()->SetText(u"Setting\nContent");
    EXPECT_EQ(editor.Cell(0, 0), "Setting");
    editor.Strings()->Clear();
    EXPECT_EQ(editor.RowCount(), 2);
    EXPECT_EQ(editor.Cell(0, 1), "");
}

TEST(HeaderControl, SectionsShowInTheViewAndReportClicksAndUserResizes)
{
    TForm form(nullptr);
    THeaderControl header(&form);
    header.SetParent(&form);
    form.SetBounds(0, 0, 400, 200);
    form.Show();
    THeaderSection* name = header.Sections()->Add();
    name->SetText("Name");
    name->SetWidth(120);
    THeaderSection* total = header.Sections()->Add();
    total->SetText("Total");
    total->SetMinWidth(40);
    total->SetMaxWidth(90);

    QHeaderView* view = header.View();
    EXPECT_EQ(view->count(), 2);
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Total");
    EXPECT_EQ(name->Width(), 120);
    EXPECT_EQ(total->Index(), 1);

    std::vector<std::pair<QString, int>> events;
    header.OnSectionClick = [&](TComponent* sender, THeaderSection* s) {
        EXPECT_EQ(sender, &header);
        events.emplace_back("click", s->Index());
    };
    header.OnSectionResize = [&](TComponent*, THeaderSection* s) { events.emplace_back("resize", s->Width()); };

    // Widths set by code stay within the limits and raise no event.
    const struct {
        int asked;
        int kept;
    } widths[] = {{10, 40}, {200, 90}, {60, 60}};
    for (const auto& c : widths) {
        total->SetWidth(c.asked);
        EXPECT_EQ(total->Width(), c.kept) << c.asked;
    }
    EXPECT_TRUE(events.empty());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->sectionViewportPosition(0) + 10, 5));
    // A user's drag arrives as a resize of the view's section.
    view->resizeSection(0, 150);
    name->SetAllowClick(false);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->sectionViewportPosition(0) + 10, 5));
    const std::vector<std::pair<QString, int>> expected{{"click", 0}, {"resize", 150}};
    EXPECT_EQ(events, expected);

    header.Sections()->Delete(0);
    EXPECT_EQ(view->count(), 1);
    EXPECT_EQ(total->Index(), 0);
    EXPECT_THROW(header.Sections()->Items(1), std::out_of_range);
}

TEST(CoolBar, BandsPlaceTheirControlsInRows)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    TCoolBar bar(&form);
    bar.SetParent(&form);
    bar.SetAutoSize(true);
    auto* first = new TEdit(&form);
    auto* second = new TEdit(&form);
    auto* third = new TEdit(&form);
    third->SetHeight(40);

    TCoolBand* a = bar.Bands()->Add();
    a->SetControl(first);
    a->SetWidth(150);
    TCoolBand* b = bar.Bands()->Add();
    b->SetBreak(false);
    b->SetText("Find");
    b->SetControl(second);
    TCoolBand* c = bar.Bands()->Add();
    c->SetControl(third);

    EXPECT_EQ(first->Parent(), &bar);
    // Band a and b share the first row; b, the last of its row, reaches the right edge.
    EXPECT_EQ(a->BandRect().top(), b->BandRect().top());
    EXPECT_EQ(b->BandRect().left(), 150);
    EXPECT_EQ(b->BandRect().right(), bar.Width() - 1);
    EXPECT_GT(second->Left(), b->BandRect().left() + 8) << "the caption comes before the control";
    EXPECT_EQ(c->BandRect().top(), a->BandRect().bottom() + 1);
    EXPECT_GE(c->BandRect().height(), 42);
    EXPECT_EQ(bar.Height(), a->BandRect().height() + c->BandRect().height());

    EXPECT_EQ(bar.Bands()->FindBand(second), b);
    // A control moved to another band leaves its first band.
    c->SetControl(second);
    EXPECT_EQ(b->Control(), nullptr);
    b->SetVisible(false);
    bar.Bands()->Delete(0);
    EXPECT_EQ(c->Index(), 1);
    EXPECT_EQ(c->BandRect().top(), 0);
}

} // namespace
