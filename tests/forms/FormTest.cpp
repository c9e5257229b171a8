/*
 * Tests how a project form fills controls for a new record and checks required fields before
 * saving. The fixture loads one edit form of assorted data controls and installs a fake catalogue
 * of required fields and counters. It also captures message boxes instead of showing them.
 * NewRecordPrepare runs first so that controls hold their defaults. CheckNotNull then reports a
 * missing required value by tooltip, or a multi-select combo box by a message box, and brings
 * forward the page sheet that holds the control.
 */
#include "LoaderFixture.h"

#include "controls/DateControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMemo.h"
#include "forms/FormServices.h"
#include "lang/uLang.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/PageControl.h"

#include <QSet>
#include <QToolTip>

using namespace zentra::forms;
using namespace zentra::forms::testing;
using namespace zentra::controls;

namespace {

// A table catalogue where "people.name" and "people.born" are required.
class FakeServices : public FormServices {
public:
    // Keys are the table and field joined by a dot, matched exactly.
    QSet<QString> required{"people.name", "people.born", "groups.id"};
    bool fieldExists(const QString&, const QString&) override { return false; }
    bool isRequiredField(const QString& table, const QString& field) override
    {
        return required.contains(table + '.' + field);
    }
    int nextCounterValue(const QString& table, int beginValue) override
    {
        // The people table yields at least 42; other tables return the begin value unchanged.
        return table == "people" ? std::max(42, beginValue) : beginValue;
    }
    TAForm* findFormByName(const QString&) override { return nullptr; }
};

class ProjectForm : public Loader {
protected:
    void SetUp() override
    {
        Loader::SetUp();
        zentra::FillLangTexts(false);
        // Invariant settings fix the separators, so the currency text below does not depend on the
        // machine's locale.
        rtl::formatSettings() = rtl::FormatSettings::invariant();
        setFormServices(&services);
        // Every message box is recorded and answered Ok. The previous interceptor is kept so that
        // TearDown can restore it.
        previous = vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
            boxes << request.text;
            return vcl::MsgResult::Ok;
        });
        ASSERT_TRUE(load(R"(<Host/><Edit>
            <TdbEdit Name="name" dbTable="people" dbField="name" dbDefaultValue="Ann"/>
            <TdbEdit Name="note" dbTable="people" dbField="note"/>
            <TdbEdit Name="salary" dbCurrency="True" dbPrefix="$" dbThousandSeparator="True" dbDefaultValue="1234.5"/>
            <TdbMemo Name="memo" dbDefaultValue="line"/>
            <TdbCheckBox Name="active" dbDefaultState="cbChecked"/>
            <TdbEditCount Name="number" dbTable="people" dbBeginValue="100"/>
            <TdbDateTimePicker Name="born" dbTable="people" dbField="born" dbDefaultChecked="True"/>
            <TdbComboBox Name="kind" dbForeignKey="kinds"/>
            <TdbButton Name="save" dbActionType="adbSaveRecord" dbParentTable="old" dbGeneralTableId="5"/>
            <TdbButton Name="add" dbActionType="adbNewRecord"/>
          </Edit>)").ok);
        // forms[0] is the empty Host, so the Edit form under test is the second one.
        form = forms[1];
    }
    void TearDown() override
    {
        vcl::setMessageInterceptor(previous);
        setFormServices(nullptr);
        Loader::TearDown();
    }

    FakeServices services;
    vcl::MessageInterceptor previous;
    QStringList boxes;
    TAForm* form = nullptr;
};

} // namespace

TEST_F(ProjectForm, NewRecordPrepareFillsEveryControl)
{
    // Giving the add button a parent table first shows that NewRecordPrepare clears it.
    control<TdbButton>("Edit", "add")->SetdbParentTable("stale");
    form->NewRecordPrepare("groups", 7);
    EXPECT_EQ(control<TdbEdit>("Edit", "name")->Text(), "Ann");
    // The default 1234.5, with currency, the $ prefix and a thousands separator, shows as
    // $1,234.50.
    EXPECT_EQ(control<TdbEdit>("Edit", "salary")->Text(), "$1,234.50");
    EXPECT_EQ(control<TdbMemo>("Edit", "memo")->Text(), "line");
    EXPECT_EQ(control<TdbCheckBox>("Edit", "active")->State(), vcl::cbChecked);
    // For people the fake counter returns max(42, 100) = 100, the same as the begin value.
    EXPECT_EQ(control<TdbEditCount>("Edit", "number")->Text(), "100");
    EXPECT_TRUE(control<TdbDateTimePicker>("Edit", "born")->Checked());
    auto* save = control<TdbButton>("Edit", "save");
    // The save button drops its general table id to -1 and takes the parent table and id passed
    // in.
    EXPECT_EQ(save->dbGeneralTableId(), -1);
    EXPECT_EQ(save->dbParentTable(), "groups");
    EXPECT_EQ(save->dbParentTableId(), 7);
    EXPECT_EQ(control<TdbButton>("Edit", "add")->dbParentTable(), "");
}

TEST_F(ProjectForm, CheckNotNullFindsTheFirstMissingRequiredValue)
{
    form->NewRecordPrepare(QString(), -1);
    EXPECT_TRUE(form->CheckNotNull({})) << "everything required is filled";

    control<TdbEdit>("Edit", "name")->SetText(QString());
    EXPECT_FALSE(form->CheckNotNull({}));
    EXPECT_EQ(QToolTip::text(), zentra::Lang().This_Field_is_required);
    // Names in the list are matched to controls without regard to case.
    EXPECT_FALSE(form->CheckNotNull({"NAME"})) << "names compare without regard to case";
    EXPECT_TRUE(form->CheckNotNull({"note", "kind"})) << "optional fields and a key without a table pass";

    control<TdbEdit>("Edit", "name")->SetText("Bob");
    // An unchecked date picker counts as missing, since people.born is required.
    control<TdbDateTimePicker>("Edit", "born")->SetChecked(false);
    EXPECT_FALSE(form->CheckNotNull({}));
    // Missing required values are shown only by tooltip, so no box was raised.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ProjectForm, MultiSelectComboBoxCannotBeSaved)
{
    form->NewRecordPrepare(QString(), -1);
    control<TdbComboBox>("Edit", "kind")->SetMultiSelect(true);
    EXPECT_FALSE(form->CheckNotNull({}));
    // Exactly one box, whose text names the control as form.control and ends with the localized
    // message.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("Edit.kind"));
    EXPECT_TRUE(boxes[0].endsWith(zentra::Lang().Not_permitted_to_use_ComboBox_for_saving_record));
}

TEST_F(ProjectForm, MissingValueOnAHiddenSheetBringsTheSheetForward)
{
    // The required name edit sits on the second sheet while the first sheet is active.
    ASSERT_TRUE(load(R"(<Host/><Paged>
        <TdbPageControl Name="pages" TabIndex="0">
          <TdbTabSheet Name="first" PageIndex="0"><TdbEdit Name="a" TabStop="True" TabOrder="0"/></TdbTabSheet>
          <TdbTabSheet Name="second" PageIndex="1"><TdbEdit Name="name" dbTable="people" dbField="name"/></TdbTabSheet>
        </TdbPageControl>
      </Paged>)").ok);
    auto* pages = control<vcl::TPageControl>("Paged", "pages");
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    EXPECT_FALSE(forms[1]->CheckNotNull({}));
    EXPECT_EQ(pages->ActivePageIndex(), 1);
}
