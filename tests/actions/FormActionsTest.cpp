// The click frame (script procedures, cancelling, the one action), opening
// and closing forms, and reading a record into its edit form.
#include "ActionsFixture.h"
#include "controls/DateControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "lang/uLang.h"

namespace zentra::actions::testing {
namespace {

class FormActions : public ActionsTest {};
ZENTRA_ON_BOTH_ENGINES(FormActions);

TEST_P(FormActions, ScriptProceduresFrameTheAction)
{
    struct Case {
        const char* what;
        const char* button;
        bool cancel;
        bool beforeFails;
        const char* calls;   // script calls in order
        const char* dbAction; // frmCity's dbAction afterwards
    };
    const Case cases[] = {
        {"the action runs between both procedures", "btnCities", false, false, "Before,After", "ShowForm"},
        {"a cancelled click runs neither action nor after", "btnCities", true, false, "Before", ""},
        {"a failing first procedure ends the click", "btnCities", false, true, "Before", ""},
        {"no action: only the first procedure", "btnNothing", false, false, "Before", ""},
    };
    for (const Case& c : cases) {
        form("frmCity")->SetdbAction(QString());
        script.calls.clear();
        script.cancel = c.cancel ? QStringList{QStringLiteral("Before")} : QStringList{};
        script.failing = c.beforeFails ? QStringList{QStringLiteral("Before")} : QStringList{};
        auto* button = control<controls::TdbButton>("frmMain", c.button);
        button->SetdbOnClick(QStringLiteral("Before"));
        button->SetdbOnAfterClick(QStringLiteral("After"));
        if (!c.cancel && !c.beforeFails && button->dbActionType() == controls::adbShowForm)
            whenShown(QStringLiteral("frmCity"), [] {});
        click("frmMain", c.button);
        EXPECT_EQ(script.calls.join(QLatin1Char(',')), QString::fromUtf8(c.calls)) << c.what;
        EXPECT_EQ(form("frmCity")->dbAction(), QString::fromUtf8(c.dbAction)) << c.what;
    }
}

TEST_P(FormActions, ShowFormOpensForNewRecordsAndItsSaveMarksTheForm)
{
    auto* save = control<controls::TdbButton>("frmCity", "btnSaveCity");
    save->SetdbGeneralTableId(7); // left from an earlier record
    bool sawNewRecordState = false;
    whenShown(QStringLiteral("frmCity"), [&] {
        sawNewRecordState = save->dbGeneralTableId() == -1;
        control<controls::TdbEdit>("frmCity", "edtCityName")->SetText(QStringLiteral("Lyon"));
        click("frmCity", "btnSaveCity");
    });
    click("frmMain", "btnCities");
    EXPECT_TRUE(sawNewRecordState);
    EXPECT_EQ(rows(QStringLiteral("SELECT id, name FROM cities")), QStringList{QStringLiteral("1|Lyon")})
        << "inserted, not an update of record 7";
    EXPECT_EQ(form("frmCity")->Hint(), QStringLiteral("cities"));
    EXPECT_EQ(form("frmCity")->CalledForm(), form("frmMain"));
    EXPECT_FALSE(form("frmCity")->Visible());
}

TEST_P(FormActions, CloseFormClosesTheButtonsForm)
{
    whenShown(QStringLiteral("frmCity"), [this] { click("frmCity", "btnCloseCity"); });
    click("frmMain", "btnCities");
    EXPECT_FALSE(form("frmCity")->Visible());
    EXPECT_EQ(form("frmCity")->dbAction(), QStringLiteral("CloseForm"));
}

TEST_P(FormActions, MissingReportFileIsNamedAndTheClickGoesOn)
{
    auto* report = control<controls::TdbButton>("frmMain", "btnReport");
    report->SetdbOnAfterClick(QStringLiteral("After"));
    click("frmMain", "btnReport");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(Lang().Report_file_not_found + QStringLiteral(":\r")));
    EXPECT_TRUE(boxes[0].text.endsWith(QLatin1String("Report/list.fr3"))) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].caption, Lang().Error);
    EXPECT_TRUE(script.calls.contains(QStringLiteral("After")));
}

TEST_P(FormActions, ShowRecordFillsTheFormAndItsSaveUpdatesIt)
{
    const qint64 city = insert(QStringLiteral("INSERT INTO cities (name) VALUES ('Paris')"));
    const qint64 id = insert(QStringLiteral("INSERT INTO customers (name, phone, id_cities, vip, balance) "
                                            "VALUES ('Ann', '555', %1, NULL, 2.5)")
                                 .arg(city));
    QStringList shown;
    whenShown(QStringLiteral("frmCustomer"), [&] {
        shown << control<controls::TdbEdit>("frmCustomer", "edtName")->Text()
              << control<controls::TdbEdit>("frmCustomer", "edtCity")->Text()
              << control<controls::TdbEdit>("frmCustomer", "edtBalance")->Text();
        EXPECT_EQ(control<controls::TdbCheckBox>("frmCustomer", "chkVip")->State(), vcl::cbGrayed);
        EXPECT_FALSE(control<controls::TdbDateTimePicker>("frmCustomer", "dtpBirthday")->Checked());
        EXPECT_EQ(control<controls::TdbButton>("frmCustomer", "btnSave")->dbGeneralTableId(), int(id));
        EXPECT_EQ(control<controls::TdbButton>("frmCustomer", "btnMarkVip")->dbGeneralTableId(), int(id));
        EXPECT_EQ(form("frmCustomer")->dbAction(), QStringLiteral("ShowRecord"));
        control<controls::TdbEdit>("frmCustomer", "edtPhone")->SetText(QStringLiteral("777"));
        click("frmCustomer", "btnSave");
    });
    form("frmCustomer")->ShowRecord(QStringLiteral("customers"), int(id));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Ann"), QStringLiteral("Paris"), QStringLiteral("2.5")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT name, phone FROM customers")), QStringList{QStringLiteral("Ann|777")});
    EXPECT_EQ(form("frmCustomer")->Hint(), QStringLiteral("customers"));
}

TEST_P(FormActions, LookupListsFollowSavesAndOpenTheirRecord)
{
    insert(QStringLiteral("INSERT INTO cities (name) VALUES ('Paris')"));
    host->FillDictionaries(QString());
    auto* cities = control<controls::TdbComboBox>("frmMain", "cmbCities");
    auto* open = control<controls::TdbButton>("frmMain", "btnOpenCity");
    open->SetdbOnAfterClick(QStringLiteral("After"));
    EXPECT_EQ(cities->GetCount(), 2) << "the empty item and Paris";

    // Opened and closed without a save: the click ends there.
    cities->SetdbItemID(1);
    QString shown;
    whenShown(QStringLiteral("frmCity"), [&] { shown = control<controls::TdbEdit>("frmCity", "edtCityName")->Text(); });
    click("frmMain", "btnOpenCity");
    EXPECT_EQ(shown, QStringLiteral("Paris"));
    EXPECT_FALSE(script.calls.contains(QStringLiteral("After")));

    // Saved under a new name: every list of the table reloads, the record stays chosen.
    whenShown(QStringLiteral("frmCity"), [this] {
        control<controls::TdbEdit>("frmCity", "edtCityName")->SetText(QStringLiteral("Paris, France"));
        click("frmCity", "btnSaveCity");
    });
    click("frmMain", "btnOpenCity");
    EXPECT_EQ(cities->dbItemID(), 1);
    EXPECT_EQ(cities->Text(), QStringLiteral("Paris, France"));
    EXPECT_TRUE(script.calls.contains(QStringLiteral("After")));
}

TEST_P(FormActions, ShowingAMissingRecordShowsAnEmptyForm)
{
    control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("left over"));
    QString shownName = QStringLiteral("not shown");
    whenShown(QStringLiteral("frmCustomer"), [&] {
        shownName = control<controls::TdbEdit>("frmCustomer", "edtName")->Text();
    });
    form("frmCustomer")->ShowRecord(QStringLiteral("customers"), 99);
    EXPECT_EQ(shownName, QString());
    EXPECT_TRUE(boxes.empty());
}

} // namespace
} // namespace zentra::actions::testing
